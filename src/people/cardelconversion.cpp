// Conversion between a person and a contact of the contacts model, with the tables that map the
// service's type texts to the model's type flags and back.
#include <vantrel/people/address.h>
#include <vantrel/people/emailaddress.h>
#include <vantrel/people/name.h>
#include <vantrel/people/person.h>
#include <vantrel/people/phonenumber.h>

#include "personupdate_p.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

namespace {

/// One row of a type table: a type text of the service and the contacts model's value for it.
template<typename Value>
struct TypeRow {
    QLatin1StringView text;
    Value value;
};

/// The value of the first row whose text equals @p text, or nullptr when no row names it.
template<typename Value, std::size_t N>
const Value *valueForText(const TypeRow<Value> (&table)[N], const QString &text, Qt::CaseSensitivity cs)
{
    for (const auto &row : table) {
        if (text.compare(row.text, cs) == 0) {
            return &row.value;
        }
    }
    return nullptr;
}

/// The text of the first row whose value equals @p value exactly, or @p fallback.
template<typename Value, std::size_t N>
QString textForValue(const TypeRow<Value> (&table)[N], std::type_identity_t<Value> value, QLatin1StringView fallback)
{
    for (const auto &row : table) {
        if (row.value == value) {
            return row.text;
        }
    }
    return fallback;
}

using CardelEmailFlag = Cardel::Email::TypeFlag;
using CardelPhoneFlag = Cardel::PhoneNumber::TypeFlag;
using CardelUrlFlag = Cardel::ResourceLocatorUrl::TypeFlag;
using CardelCalendarType = Cardel::CalendarUrl::CalendarType;

// E-mail type to flag, any letter case.
constexpr TypeRow<CardelEmailFlag> emailTypesOut[] = {
    {"home"_L1, Cardel::Email::Home},
    {"work"_L1, Cardel::Email::Work},
    {"other"_L1, Cardel::Email::Other},
};

// Flags to e-mail type, by the exact value of the flags; anything else is "other".
constexpr TypeRow<int> emailTypesIn[] = {
    {"work"_L1, Cardel::Email::Work},
    {"home"_L1, Cardel::Email::Home},
};

// Phone type to flag, any letter case; the first matching row wins.
constexpr TypeRow<CardelPhoneFlag> phoneTypesOut[] = {
    {"home"_L1, Cardel::PhoneNumber::Home},
    {"work"_L1, Cardel::PhoneNumber::Work},
    {"workMobile"_L1, Cardel::PhoneNumber::Work},
    {"workPager"_L1, Cardel::PhoneNumber::Work},
    {"mobile"_L1, Cardel::PhoneNumber::Mobile},
    {"homeFax"_L1, Cardel::PhoneNumber::Fax},
    {"workFax"_L1, Cardel::PhoneNumber::Fax},
    {"otherFax"_L1, Cardel::PhoneNumber::Fax},
    {"pager"_L1, Cardel::PhoneNumber::Pager},
    {"main"_L1, Cardel::PhoneNumber::Main},
    {"googleVoice"_L1, Cardel::PhoneNumber::Voice},
};

// Flags to phone type, by the exact value of the flags; anything else leaves the type empty.
constexpr TypeRow<int> phoneTypesIn[] = {
    {"home"_L1, Cardel::PhoneNumber::Home},
    {"work"_L1, Cardel::PhoneNumber::Work},
    {"main"_L1, Cardel::PhoneNumber::Main},
    {"otherFax"_L1, Cardel::PhoneNumber::Fax},
    {"mobile"_L1, Cardel::PhoneNumber::Mobile},
    {"pager"_L1, Cardel::PhoneNumber::Pager},
};

// Web-address type to flag, exact letter case; anything else is Other. "blog" is the contact's
// blog feed and never reaches this table.
constexpr TypeRow<CardelUrlFlag> urlTypesOut[] = {
    {"home"_L1, Cardel::ResourceLocatorUrl::Home},
    {"homePage"_L1, Cardel::ResourceLocatorUrl::Home},
    {"work"_L1, Cardel::ResourceLocatorUrl::Work},
    {"profile"_L1, Cardel::ResourceLocatorUrl::Profile},
    {"ftp"_L1, Cardel::ResourceLocatorUrl::Ftp},
    {"reservations"_L1, Cardel::ResourceLocatorUrl::Reservations},
    {"appInstallPage"_L1, Cardel::ResourceLocatorUrl::AppInstallPage},
};

// Flags to web-address type, by the exact value of the flags; anything else is "other".
constexpr TypeRow<int> urlTypesIn[] = {
    {"home"_L1, Cardel::ResourceLocatorUrl::Home},
    {"work"_L1, Cardel::ResourceLocatorUrl::Work},
    {"profile"_L1, Cardel::ResourceLocatorUrl::Profile},
    {"ftp"_L1, Cardel::ResourceLocatorUrl::Ftp},
    {"reservations"_L1, Cardel::ResourceLocatorUrl::Reservations},
    {"appInstallPage"_L1, Cardel::ResourceLocatorUrl::AppInstallPage},
};

// Calendar-address type to kind and back, exact letter case; anything else is Unknown one way and
// "other" the other way.
constexpr TypeRow<CardelCalendarType> calendarTypes[] = {
    {"freeBusy"_L1, Cardel::CalendarUrl::FreeBusy},
    {"CALUri"_L1, Cardel::CalendarUrl::CALUri},
    {"CALADRUri"_L1, Cardel::CalendarUrl::CALADRUri},
};

QUrl urlFromText(const QString &text)
{
    return QUrl(text, QUrl::TolerantMode);
}

template<typename To, typename From, typename Convert>
QList<To> convertList(const QList<From> &values, Convert convert)
{
    QList<To> result;
    result.reserve(values.size());
    for (const From &value : values) {
        result.append(std::invoke(convert, value));
    }
    return result;
}

// The service's type texts for the contacts model's flags, as a value read from a contact gets them.

QString emailTypeText(Cardel::Email::Type flags)
{
    return textForValue(emailTypesIn, flags.toInt(), "other"_L1);
}

QString phoneTypeText(Cardel::PhoneNumber::Type flags)
{
    return textForValue(phoneTypesIn, flags.toInt(), QLatin1StringView());
}

QString addressTypeText(Cardel::Address::Type flags)
{
    if (flags.testFlag(Cardel::Address::Home)) {
        return u"home"_s;
    }
    return flags.testFlag(Cardel::Address::Work) ? u"work"_s : u"other"_s;
}

QString urlTypeText(Cardel::ResourceLocatorUrl::Type flags)
{
    return textForValue(urlTypesIn, flags.toInt(), "other"_L1);
}

QString calendarTypeText(Cardel::CalendarUrl::CalendarType type)
{
    return textForValue(calendarTypes, type, "other"_L1);
}

// A web address other than a blog, and a calendar address, as the contact holds them.

Cardel::ResourceLocatorUrl toCardelUrl(const Url &url)
{
    Cardel::ResourceLocatorUrl extra;
    extra.setUrl(urlFromText(url.value()));
    const auto flag = valueForText(urlTypesOut, url.type(), Qt::CaseSensitive);
    extra.setType(flag ? *flag : Cardel::ResourceLocatorUrl::Other);
    return extra;
}

Cardel::CalendarUrl toCardelCalendarUrl(const CalendarUrl &calendarUrl)
{
    Cardel::CalendarUrl calendar;
    const auto calendarType = valueForText(calendarTypes, calendarUrl.type(), Qt::CaseSensitive);
    calendar.setType(calendarType ? *calendarType : Cardel::CalendarUrl::Unknown);
    calendar.setUrl(urlFromText(calendarUrl.url()));
    return calendar;
}

Url urlFromCardel(const Cardel::ResourceLocatorUrl &extra)
{
    Url url;
    url.setValue(extra.toString());
    url.setType(urlTypeText(extra.type()));
    return url;
}

CalendarUrl calendarUrlFromCardel(const Cardel::CalendarUrl &calendar)
{
    CalendarUrl calendarUrl;
    calendarUrl.setType(calendarTypeText(calendar.type()));
    calendarUrl.setUrl(calendar.url().toString());
    return calendarUrl;
}

/// The parts of a contact that a person's first name fills.
struct NameParts {
    QString name;
    QString familyName;
    QString givenName;
    QString prefix;
    QString suffix;
    QString formattedName;

    static NameParts of(const Cardel::Addressee &addressee)
    {
        return {addressee.name(), addressee.familyName(), addressee.givenName(),
                addressee.prefix(), addressee.suffix(), addressee.formattedName()};
    }
};

/// Whether two texts are the same one, an empty text being none.
bool sameText(const QString &a, const QString &b)
{
    return !a.isEmpty() && a == b;
}

// Whether a value of the contact can be an edit of an entry whose value was the other one: the two
// share a text or their flags.

bool related(const Cardel::Email &before, const Cardel::Email &after)
{
    return sameText(before.mail(), after.mail()) || before.type() == after.type();
}

bool related(const Cardel::PhoneNumber &before, const Cardel::PhoneNumber &after)
{
    return sameText(before.number(), after.number()) || before.type() == after.type();
}

bool related(const Cardel::Address &before, const Cardel::Address &after)
{
    using A = Cardel::Address;
    for (auto part :
         {&A::street, &A::locality, &A::region, &A::postalCode, &A::country, &A::extended, &A::postOfficeBox}) {
        if (sameText((before.*part)(), (after.*part)())) {
            return true;
        }
    }
    return before.type() == after.type();
}

bool related(const Cardel::ResourceLocatorUrl &before, const Cardel::ResourceLocatorUrl &after)
{
    return (!before.url().isEmpty() && before.url() == after.url()) || before.type() == after.type();
}

bool related(const Cardel::CalendarUrl &before, const Cardel::CalendarUrl &after)
{
    return (!before.url().isEmpty() && before.url() == after.url()) || before.type() == after.type();
}

// What a value of the contact hashes to, for finding its equals: textHash() hashes the parts
// beside its type, valueHash() every part operator== compares, so that equal values hash alike
// and values that differ in any part rarely do.

size_t textHash(const Cardel::Email &email, size_t seed)
{
    return qHash(email.mail(), seed);
}

size_t textHash(const Cardel::PhoneNumber &phoneNumber, size_t seed)
{
    return qHash(phoneNumber.number(), seed);
}

size_t textHash(const Cardel::Address &address, size_t seed)
{
    return qHashMulti(seed, address.street(), address.locality(), address.region(), address.postalCode(),
                      address.country(), address.extended(), address.postOfficeBox());
}

/// The hash of every part of @p url that QUrl's operator== compares. (QUrl's own hash joins hashes
/// of the parts that do not take the seed.)
size_t urlHash(const QUrl &url, size_t seed)
{
    return qHashMulti(seed, url.scheme(), url.userInfo(), url.host(), url.port(), url.path(), url.query(),
                      url.fragment());
}

size_t textHash(const Cardel::ResourceLocatorUrl &url, size_t seed)
{
    return urlHash(url.url(), seed);
}

size_t textHash(const Cardel::CalendarUrl &calendarUrl, size_t seed)
{
    return urlHash(calendarUrl.url(), seed);
}

template<typename Flag>
int typeNumber(QFlags<Flag> type)
{
    return type.toInt();
}

int typeNumber(Cardel::CalendarUrl::CalendarType type)
{
    return int(type);
}

template<typename Value>
size_t valueHash(const Value &value, size_t seed)
{
    return qHashMulti(seed, textHash(value, seed), typeNumber(value.type()));
}

/// @p value without its type: what the contact shows of it beside its kind.
template<typename Value>
Value untyped(Value value)
{
    value.setType(decltype(value.type())());
    return value;
}

/// What two values of a class of ValueClasses share.
enum class Alike {
    Wholly, ///< they are equal
    Text,   ///< they are equal but for their type
};

/// Numbers the classes of values that are alike (@p alike), found through their hash and told
/// apart by comparing them.
template<typename Value, Alike alike = Alike::Wholly>
class ValueClasses
{
public:
    explicit ValueClasses(qsizetype expected)
    {
        m_firstWithHash.reserve(expected);
    }

    /// The class of @p value (which must outlive this object): a number from 0 up, the same for
    /// values alike.
    qsizetype classOf(const Value &value)
    {
        const size_t hash = hashOf(value);
        const qsizetype first = m_firstWithHash.value(hash, -1);
        if (const qsizetype found = find(value, first); found >= 0) {
            return found;
        }
        const qsizetype added = m_representative.size();
        m_representative.append(&value);
        m_nextWithHash.append(first);
        m_firstWithHash.insert(hash, added);
        return added;
    }

    /// The class of @p value, or -1 when it has none yet.
    qsizetype find(const Value &value) const
    {
        return find(value, m_firstWithHash.value(hashOf(value), -1));
    }

    /// The number of classes so far.
    qsizetype count() const
    {
        return m_representative.size();
    }

private:
    size_t hashOf(const Value &value) const
    {
        return alike == Alike::Wholly ? valueHash(value, m_seed) : textHash(value, m_seed);
    }
    /// The class alike @p value among those from @p first on of its hash, or -1.
    qsizetype find(const Value &value, qsizetype first) const
    {
        for (qsizetype c = first; c >= 0; c = m_nextWithHash.at(c)) {
            const Value &other = *m_representative.at(c);
            if (alike == Alike::Wholly ? other == value : untyped(other) == untyped(value)) {
                return c;
            }
        }
        return -1;
    }

    QList<const Value *> m_representative;
    QList<qsizetype> m_nextWithHash;
    QHash<size_t, qsizetype> m_firstWithHash;
    size_t m_seed = QHashSeed::globalSeed();
};

// Writing a contact back into a person merges: the contact holds only part of what the person
// holds (the first entry of some kinds, some members of each entry), and the rest must survive a
// contact that is written back unchanged. An entry is compared with the contact's value through
// the conversion that made that value; what the contact did not change, the entry keeps as it was.

/// A list merged from the contact: its entries, and for each the place of the entry it came from
/// in the list that was merged (-1 for an entry made from the contact). An edited entry keeps its
/// place; the places say where the entries that the merge did not reach belong among the others.
template<typename Entry>
struct Merged {
    using value_type = Entry;

    QList<Entry> entries;
    QList<qsizetype> origins;

    /// @p entries as they are, each from its own place.
    static Merged unchanged(QList<Entry> entries)
    {
        Merged merged;
        merged.origins.reserve(entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            merged.origins.append(i);
        }
        merged.entries = std::move(entries);
        return merged;
    }

    bool isEmpty() const
    {
        return entries.isEmpty();
    }
    const Entry &constFirst() const
    {
        return entries.constFirst();
    }
    Entry &first()
    {
        return entries.first();
    }
    void append(const Entry &entry, qsizetype origin = -1)
    {
        entries.append(entry);
        origins.append(origin);
    }
    void prepend(const Entry &entry)
    {
        entries.prepend(entry);
        origins.prepend(-1);
    }
    void removeAt(qsizetype i)
    {
        entries.removeAt(i);
        origins.removeAt(i);
    }
    void removeFirst()
    {
        removeAt(0);
    }
};

/// @p merged with the entries @p kept, which stood at the places @p keptPlaces (ascending) of the
/// list that was merged, put back among its entries: each one follows the merged entry that came
/// from the nearest place before its own (or leads the list when none did), and they stay in their
/// order. So the entries that the merge did not reach keep their places among those that stay,
/// whatever was removed around them.
template<typename Entry>
Merged<Entry> withKept(const Merged<Entry> &merged, const QList<Entry> &kept, const QList<qsizetype> &keptPlaces)
{
    // The merged entries that came from the list, by the places they came from.
    QList<std::pair<qsizetype, qsizetype>> byOrigin;
    for (qsizetype m = 0; m < merged.entries.size(); ++m) {
        if (merged.origins.at(m) >= 0) {
            byOrigin.append({merged.origins.at(m), m});
        }
    }
    std::sort(byOrigin.begin(), byOrigin.end());
    // The merged entry that each kept one follows (-1: none); never one before the entry that the
    // kept one before it follows.
    QList<qsizetype> follows(kept.size(), -1);
    qsizetype least = -1;
    qsizetype before = 0; // the merged entries from places before the kept one's
    for (qsizetype k = 0; k < kept.size(); ++k) {
        while (before < byOrigin.size() && byOrigin.at(before).first < keptPlaces.at(k)) {
            ++before;
        }
        least = std::max(least, before > 0 ? byOrigin.at(before - 1).second : qsizetype(-1));
        follows[k] = least;
    }
    Merged<Entry> result;
    qsizetype next = 0;
    const auto appendKept = [&](qsizetype m) {
        for (; next < kept.size() && follows.at(next) == m; ++next) {
            result.append(kept.at(next), keptPlaces.at(next));
        }
    };
    appendKept(-1);
    for (qsizetype m = 0; m < merged.entries.size(); ++m) {
        result.append(merged.entries.at(m), merged.origins.at(m));
        appendKept(m);
    }
    return result;
}

/// The entries of @p all that @p inPart picks, merged by @p merge (a function of
/// Merged::unchanged() of those entries that gives their merged list), with the others kept among
/// them (see withKept()). The origins are places of @p all.
template<typename Entry, typename InPart, typename Merge>
Merged<Entry> mergePart(const QList<Entry> &all, InPart inPart, Merge merge)
{
    QList<Entry> part;
    QList<qsizetype> partPlaces;
    QList<Entry> kept;
    QList<qsizetype> keptPlaces;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const bool picked = inPart(all.at(i));
        (picked ? part : kept).append(all.at(i));
        (picked ? partPlaces : keptPlaces).append(i);
    }
    Merged<Entry> merged = merge(Merged<Entry>::unchanged(std::move(part)));
    for (qsizetype &origin : merged.origins) {
        if (origin >= 0) {
            origin = partPlaces.at(origin);
        }
    }
    return withKept(merged, kept, keptPlaces);
}

/// Whether the contacts model shows @p entry: it is one of the contact's own (see isOwnEntry()),
/// or @p everything shows. The update sends only the contact's own, so only those reach the
/// contact and take its edits.
template<typename Entry>
bool isShown(const Entry &entry, bool everything)
{
    return everything || isOwnEntry(entry.metadata());
}

/// @p all with its shown entries merged by @p merge (see mergePart()); the others stay as they
/// were, in their places among them.
template<typename Entry, typename Merge>
QList<Entry> mergeShown(const QList<Entry> &all, bool everything, Merge merge)
{
    return mergePart(
               all, [everything](const Entry &entry) { return isShown(entry, everything); }, merge)
        .entries;
}

/// The first shown entry of @p all, or none.
template<typename Entry>
std::optional<Entry> firstShown(const QList<Entry> &all, bool everything)
{
    for (const Entry &entry : all) {
        if (isShown(entry, everything)) {
            return entry;
        }
    }
    return std::nullopt;
}

/// The shown entries of @p all.
template<typename Entry>
QList<Entry> allShown(const QList<Entry> &all, bool everything)
{
    QList<Entry> shown;
    std::copy_if(all.cbegin(), all.cend(), std::back_inserter(shown),
                 [everything](const Entry &entry) { return isShown(entry, everything); });
    return shown;
}

/// Whether the contacts model shows every entry of @p person, not only the contact's own: a person
/// whose sources do not include a contact (a profile, say) is no contact, and nothing of it is
/// written back by an update.
bool showsEverything(const Person &person)
{
    const QList<Source> sources = person.metadata().sources();
    return !sources.isEmpty() && std::none_of(sources.cbegin(), sources.cend(), [](const Source &source) {
        return source.type() == Source::Type::CONTACT;
    });
}

/// Merges the contact's value @p value of a kind of which only the first entry passes into
/// @p entries (a QList or a Merged list). @p before gives the value that an entry converts to,
/// @p none the value of a person without entries; @p hasValue says whether the contact holds one
/// at all. An unchanged value leaves the list as it is; a changed one is written into the first
/// entry by @p update(entry, value before); a new one becomes a new first entry made by @p make();
/// a removed one removes the first entry. The other entries never reach the contact and stay.
template<typename List, typename Value, typename Before, typename Update, typename Make>
void mergeFirst(List &entries, const Value &value, bool hasValue, const Value &none, Before before, Update update,
                Make make)
{
    const Value old = entries.isEmpty() ? none : Value(std::invoke(before, entries.constFirst()));
    if (value == old) {
        return;
    }
    if (!hasValue) {
        if (!entries.isEmpty()) {
            entries.removeFirst();
        }
    } else if (entries.isEmpty()) {
        entries.prepend(make());
    } else {
        update(entries.first(), old);
    }
}

/// mergeFirst() for the entries that give the contact one text, value(): an empty @p text removes
/// the first entry.
template<typename List>
void mergeFirstText(List &entries, const QString &text)
{
    using Entry = typename List::value_type;
    mergeFirst(
        entries, text, !text.isEmpty(), QString(), &Entry::value,
        [&text](Entry &entry, const QString &) { entry.setValue(text); },
        [&text] {
            Entry entry;
            entry.setValue(text);
            return entry;
        });
}

/// The most pairs of an entry and a value of the contact that each of the two searches of a list's
/// pairing (see pairValues()) compares: the skeleton's, chainAnchors(), and the gaps' together,
/// pairGap(), whose tables hold a 32-bit number for each pair (4 MiB at most). Beyond it the
/// skeleton is chosen from the anchors alone, and a gap is paired in linear time.
constexpr qsizetype pairingBudget = qsizetype(1) << 20;

/// Pairs the entries @p gapEntries (places in @p was, ascending) with the values @p gapValues
/// (places in @p is, ascending) of one gap in order, into @p entryOf and @p valueOf: of the ways
/// to pair them in order, the one taken keeps the most values unchanged, then makes the most edits
/// (related() values), then pairs the earliest entries. The search fills a table of one number
/// for each entry and value while @p budget (what the list's gaps have left of pairingBudget)
/// allows it, and lowers the budget by the table's size; a larger gap pairs its k-th entry with
/// its k-th value where the two are equal or related.
template<typename Value>
void pairGap(std::span<const Value> was, std::span<const Value> is, const QList<qsizetype> &gapEntries,
             const QList<qsizetype> &gapValues, qsizetype &budget, QList<qsizetype> &entryOf, QList<qsizetype> &valueOf)
{
    const qsizetype rows = gapEntries.size();
    const qsizetype columns = gapValues.size();
    if (rows == 0 || columns == 0) {
        return;
    }
    const auto pair = [&](qsizetype e, qsizetype v) {
        entryOf[gapValues.at(v)] = gapEntries.at(e);
        valueOf[gapEntries.at(e)] = gapValues.at(v);
    };
    if (rows * columns > budget) {
        for (qsizetype k = 0; k < std::min(rows, columns); ++k) {
            const Value &before = was[gapEntries.at(k)];
            const Value &after = is[gapValues.at(k)];
            if (before == after || related(before, after)) {
                pair(k, k);
            }
        }
        return;
    }
    budget -= rows * columns;

    // What pairing an entry with a value is worth: an unchanged value more than any number of
    // edits. With rows * columns within pairingBudget, every sum fits in 32 bits.
    const auto unchanged = qint32(std::min(rows, columns) + 1);
    const auto worth = [&](qsizetype e, qsizetype v) -> qint32 {
        const Value &before = was[gapEntries.at(e)];
        const Value &after = is[gapValues.at(v)];
        if (before == after) {
            return unchanged;
        }
        return related(before, after) ? 1 : 0;
    };
    // best(e, v): the most that the entries from e on and the values from v on are worth.
    QList<qint32> bestTable((rows + 1) * (columns + 1), 0);
    const auto best = [&bestTable, columns](qsizetype e, qsizetype v) -> qint32 & {
        return bestTable[e * (columns + 1) + v];
    };
    for (qsizetype e = rows - 1; e >= 0; --e) {
        for (qsizetype v = columns - 1; v >= 0; --v) {
            const qint32 paired = worth(e, v);
            qint32 most = std::max(best(e + 1, v), best(e, v + 1));
            if (paired > 0) {
                most = std::max(most, paired + best(e + 1, v + 1));
            }
            best(e, v) = most;
        }
    }
    for (qsizetype e = 0, v = 0; e < rows && v < columns;) {
        const qint32 paired = worth(e, v);
        if (paired > 0 && paired + best(e + 1, v + 1) == best(e, v)) {
            pair(e++, v++);
        } else if (best(e + 1, v) == best(e, v)) {
            ++e;
        } else {
            ++v;
        }
    }
}

/// The anchors that keep their order, as the places in @p is of their values (ascending). The
/// anchors are the entries paired so far, each with a value it gave (@p valueOf: the value's
/// place, or -1); @p looseValues are the values not paired, ascending. The anchors kept are those
/// of the best chain of pairs that rise in both lists, made of anchors and of pairs of an entry
/// and a value not paired whose values are equal (twins) or related() (an edit). The best chain
/// holds the most unchanged values (anchors and twins), then the most edits, then the most
/// anchors: of two anchors that cross, the one kept is the one beside which the edits fall in
/// place. The pairs beside the anchors are weighed only when there are at most pairingBudget of
/// them to compare; otherwise the anchors alone count. The chain is found with a Fenwick tree of
/// the best chain by the place of its last value: O((anchors + pairs) log values) time, memory
/// linear in the lists' length.
template<typename Value>
QList<qsizetype> chainAnchors(std::span<const Value> was, std::span<const Value> is, const QList<qsizetype> &valueOf,
                              const QList<qsizetype> &looseValues)
{
    const auto rows = qsizetype(was.size());
    const auto columns = qsizetype(is.size());
    const qsizetype looseEntryCount = rows - (columns - looseValues.size());
    const bool weighLoose = looseEntryCount * looseValues.size() <= pairingBudget;

    // A chain is worth its unchanged values (anchors and twins), then its edits, then its anchors.
    struct Chain {
        qsizetype unchanged = 0;
        qsizetype edits = 0;
        qsizetype anchors = 0;
        qsizetype lastAnchor = -1; ///< the place of its last anchor's value
        bool operator>(const Chain &other) const
        {
            return std::tie(unchanged, edits, anchors) > std::tie(other.unchanged, other.edits, other.anchors);
        }
    };
    // A Fenwick tree over the places of the values: bestBefore(v) is the best chain whose pairs
    // all have values before v.
    QList<Chain> tree(columns + 1);
    const auto bestBefore = [&tree](qsizetype v) {
        Chain best;
        for (qsizetype i = v; i > 0; i -= i & -i) {
            if (tree.at(i) > best) {
                best = tree.at(i);
            }
        }
        return best;
    };
    QList<qsizetype> anchorBefore(columns, -1); // on the best chain ending with the anchor of a value
    Chain overall;
    enum Pair {
        Anchor,
        Twin,
        Edit
    };
    const auto extend = [&](qsizetype v, Pair pair) {
        Chain chain = bestBefore(v);
        chain.unchanged += pair == Edit ? 0 : 1;
        chain.edits += pair == Edit ? 1 : 0;
        if (pair == Anchor) {
            ++chain.anchors;
            anchorBefore[v] = chain.lastAnchor;
            chain.lastAnchor = v;
        }
        for (qsizetype i = v + 1; i <= columns; i += i & -i) {
            if (chain > tree.at(i)) {
                tree[i] = chain;
            }
        }
        if (chain > overall) {
            overall = chain;
        }
    };
    for (qsizetype e = 0; e < rows; ++e) {
        if (valueOf.at(e) >= 0) {
            extend(valueOf.at(e), Anchor);
            continue;
        }
        if (!weighLoose) {
            continue;
        }
        // The last value first, so that no chain holds two pairs of one entry.
        for (auto v = looseValues.crbegin(); v != looseValues.crend(); ++v) {
            if (was[e] == is[*v]) {
                extend(*v, Twin);
            } else if (related(was[e], is[*v])) {
                extend(*v, Edit);
            }
        }
    }
    QList<qsizetype> skeleton;
    for (qsizetype v = overall.lastAnchor; v >= 0; v = anchorBefore.at(v)) {
        skeleton.append(v);
    }
    std::reverse(skeleton.begin(), skeleton.end());
    return skeleton;
}

/// The places in a list whose partner in the other (@p partnerOf: its place, or -1) is none yet,
/// ascending.
QList<qsizetype> unpaired(const QList<qsizetype> &partnerOf)
{
    QList<qsizetype> places;
    for (qsizetype i = 0; i < partnerOf.size(); ++i) {
        if (partnerOf.at(i) < 0) {
            places.append(i);
        }
    }
    return places;
}

/// Pairs each entry not paired yet (@p valueOf) with the value not paired yet (@p entryOf) that it
/// equals in everything but its type, where no other value or entry not paired has that text: its
/// type changed, as it moved or in place.
template<typename Value>
void pairRetyped(std::span<const Value> was, std::span<const Value> is, QList<qsizetype> &entryOf,
                 QList<qsizetype> &valueOf)
{
    const QList<qsizetype> entries = unpaired(valueOf);
    const QList<qsizetype> values = unpaired(entryOf);
    if (entries.isEmpty() || values.isEmpty()) {
        return;
    }
    // The texts of the entries (a value whose text no entry has takes none), and for each text
    // its entry and its value: -1 for none, -2 for more than one.
    ValueClasses<Value, Alike::Text> sameText(entries.size());
    QList<qsizetype> entryWith;
    const auto note = [](qsizetype &slot, qsizetype place) { slot = slot == -1 ? place : -2; };
    for (const qsizetype e : entries) {
        const qsizetype c = sameText.classOf(was[e]);
        if (c == entryWith.size()) {
            entryWith.append(-1);
        }
        note(entryWith[c], e);
    }
    QList<qsizetype> valueWith(entryWith.size(), -1);
    for (const qsizetype v : values) {
        if (const qsizetype c = sameText.find(is[v]); c >= 0) {
            note(valueWith[c], v);
        }
    }
    for (qsizetype c = 0; c < entryWith.size(); ++c) {
        if (entryWith.at(c) >= 0 && valueWith.at(c) >= 0) {
            entryOf[valueWith.at(c)] = entryWith.at(c);
            valueOf[entryWith.at(c)] = valueWith.at(c);
        }
    }
}

/// Pairs the values @p is of the contact with the entries whose values were @p was (see
/// mergeEntries() for the rule); gives, for each value, the place in @p was of its entry or -1.
///
/// Equal values are found through valueHash() and operator==: each distinct value occurring as
/// often among the entries as among the values pairs its occurrences in order (an anchor, whether
/// it moved or not); so does a value left that equals an entry left in everything but its type,
/// where no other entry or value left has its text (see pairRetyped()). The anchors that keep
/// their order (the most, counting any edits beside them; see chainAnchors()) are the skeleton:
/// between two of them, the entries and values left form a gap, paired in order by pairGap().
/// Values then left that equal an entry left take it (a moved twin). Beside the two searches,
/// which compare at most pairingBudget pairs each, time (with the hash) and memory are linear in
/// the lists' length; finding the skeleton adds a logarithmic factor.
template<typename Value>
QList<qsizetype> pairValues(std::span<const Value> was, std::span<const Value> is)
{
    const auto rows = qsizetype(was.size());
    const auto columns = qsizetype(is.size());
    QList<qsizetype> entryOf(columns, -1);
    QList<qsizetype> valueOf(rows, -1);

    // Classes of equal values, a number each.
    ValueClasses<Value> equal(rows + columns);
    QList<qsizetype> classOfEntry(rows);
    QList<qsizetype> classOfValue(columns);
    for (qsizetype e = 0; e < rows; ++e) {
        classOfEntry[e] = equal.classOf(was[e]);
    }
    for (qsizetype v = 0; v < columns; ++v) {
        classOfValue[v] = equal.classOf(is[v]);
    }
    const qsizetype classes = equal.count();
    QList<qsizetype> entryCount(classes, 0);
    QList<qsizetype> valueCount(classes, 0);
    for (const qsizetype c : std::as_const(classOfEntry)) {
        ++entryCount[c];
    }
    for (const qsizetype c : std::as_const(classOfValue)) {
        ++valueCount[c];
    }
    // The entries of class c, in order, are entriesByClass[classStart[c]] up to classStart[c + 1].
    QList<qsizetype> classStart(classes + 1, 0);
    for (qsizetype c = 0; c < classes; ++c) {
        classStart[c + 1] = classStart.at(c) + entryCount.at(c);
    }
    QList<qsizetype> entriesByClass(rows);
    {
        QList<qsizetype> next = classStart;
        for (qsizetype e = 0; e < rows; ++e) {
            entriesByClass[next[classOfEntry.at(e)]++] = e;
        }
    }

    // The anchors, in the order of the values.
    QList<qsizetype> anchors;
    {
        QList<qsizetype> seen(classes, 0);
        for (qsizetype v = 0; v < columns; ++v) {
            const qsizetype c = classOfValue.at(v);
            if (entryCount.at(c) == valueCount.at(c)) {
                const qsizetype e = entriesByClass.at(classStart.at(c) + seen[c]++);
                entryOf[v] = e;
                valueOf[e] = v;
            }
        }
    }
    // And those whose type alone changed: the text shows where each one came from.
    pairRetyped(was, is, entryOf, valueOf);
    for (qsizetype v = 0; v < columns; ++v) {
        if (entryOf.at(v) >= 0) {
            anchors.append(v);
        }
    }
    const QList<qsizetype> looseEntries = unpaired(valueOf);
    const QList<qsizetype> looseValues = unpaired(entryOf);

    // The skeleton. With the anchors in order and no twins left to pair, it is every anchor, and
    // no search is needed to find it.
    bool inOrder = true;
    for (qsizetype a = 1; inOrder && a < anchors.size(); ++a) {
        inOrder = entryOf.at(anchors.at(a - 1)) < entryOf.at(anchors.at(a));
    }
    bool twins = false;
    for (qsizetype c = 0; !twins && c < classes; ++c) {
        twins = entryCount.at(c) != valueCount.at(c) && entryCount.at(c) > 0 && valueCount.at(c) > 0;
    }
    const QList<qsizetype> skeleton = inOrder && !twins ? anchors : chainAnchors(was, is, valueOf, looseValues);

    // The gaps between the anchors of the skeleton (and before the first and after the last).
    qsizetype budget = pairingBudget;
    qsizetype nextEntry = 0;
    qsizetype nextValue = 0;
    QList<qsizetype> gapEntries;
    QList<qsizetype> gapValues;
    for (qsizetype s = 0; s <= skeleton.size(); ++s) {
        const qsizetype entryEnd = s < skeleton.size() ? entryOf.at(skeleton.at(s)) : rows;
        const qsizetype valueEnd = s < skeleton.size() ? skeleton.at(s) : columns;
        gapEntries.clear();
        gapValues.clear();
        for (; nextEntry < looseEntries.size() && looseEntries.at(nextEntry) < entryEnd; ++nextEntry) {
            gapEntries.append(looseEntries.at(nextEntry));
        }
        for (; nextValue < looseValues.size() && looseValues.at(nextValue) < valueEnd; ++nextValue) {
            gapValues.append(looseValues.at(nextValue));
        }
        pairGap(was, is, gapEntries, gapValues, budget, entryOf, valueOf);
    }

    // A value left that an entry left gave takes the first such entry.
    QList<qsizetype> nextOfClass = classStart;
    for (const qsizetype v : std::as_const(looseValues)) {
        if (entryOf.at(v) >= 0) {
            continue;
        }
        const qsizetype c = classOfValue.at(v);
        qsizetype &next = nextOfClass[c];
        while (next < classStart.at(c + 1) && valueOf.at(entriesByClass.at(next)) >= 0) {
            ++next;
        }
        if (next < classStart.at(c + 1)) {
            const qsizetype e = entriesByClass.at(next++);
            entryOf[v] = e;
            valueOf[e] = v;
        }
    }
    return entryOf;
}

/// Merges the contact's list @p values into @p entries, each of which gave the contact the value
/// @p before(entry); the result follows the order of @p values.
///
/// A value pairs with the entry that gave it, wherever it now stands, and the entry stays exactly
/// as it was; or a changed value pairs with an entry whose old value is related() to it (shares
/// something with it), and the entry gets @p update(entry, old value, value). The values that keep
/// their order and the edits between them pair in order, as an edit of the list leaves them: of
/// the ways to do so, the one taken keeps the most values unchanged, then makes the most edits,
/// then pairs the earliest entries; so of two entries that gave the contact the same value, an
/// edit of one reaches that one and its twin stays whole. A value moved among the others keeps its
/// entry, and no edit takes that entry; so does one whose type alone changed, moved or not, where
/// no other entry or value has its text. A value paired with no entry becomes a new entry made by
/// @p make(value); an entry paired with no value is removed. The cost is bounded as pairValues()
/// says.
template<typename Entry, typename Value, typename Before, typename Update, typename Make>
Merged<Entry> mergeEntries(const QList<Entry> &entries, const QList<Value> &values, Before before, Update update,
                           Make make)
{
    const QList<Value> old = convertList<Value>(entries, before);
    const qsizetype entryCount = old.size();
    const qsizetype valueCount = values.size();
    QList<qsizetype> entryOf(valueCount, -1);

    // The values that lead and end both lists unchanged keep their entries; the pairing is sought
    // between them.
    qsizetype head = 0;
    while (head < entryCount && head < valueCount && old.at(head) == values.at(head)) {
        entryOf[head] = head;
        ++head;
    }
    qsizetype tail = 0;
    while (head + tail < entryCount && head + tail < valueCount
           && old.at(entryCount - 1 - tail) == values.at(valueCount - 1 - tail)) {
        entryOf[valueCount - 1 - tail] = entryCount - 1 - tail;
        ++tail;
    }
    const QList<qsizetype> between =
        pairValues(std::span<const Value>(old.constData() + head, std::size_t(entryCount - head - tail)),
                   std::span<const Value>(values.constData() + head, std::size_t(valueCount - head - tail)));
    for (qsizetype v = 0; v < between.size(); ++v) {
        if (between.at(v) >= 0) {
            entryOf[head + v] = head + between.at(v);
        }
    }

    Merged<Entry> result;
    result.entries.reserve(valueCount);
    result.origins.reserve(valueCount);
    for (qsizetype v = 0; v < valueCount; ++v) {
        const qsizetype e = entryOf.at(v);
        if (e < 0) {
            result.append(make(values.at(v)));
        } else if (old.at(e) == values.at(v)) {
            result.append(entries.at(e), e);
        } else {
            Entry entry = entries.at(e);
            update(entry, old.at(e), values.at(v));
            result.append(entry, e);
        }
    }
    return result;
}

/// Calls @p set(text) when the text that @p get reads from @p after differs from the one it reads
/// from @p before; returns whether it did.
template<typename Value, typename Get, typename Set>
bool updateText(const Value &before, const Value &after, Get get, Set set)
{
    const QString text = std::invoke(get, after);
    if (text == std::invoke(get, before)) {
        return false;
    }
    set(text);
    return true;
}

/// The unstructured name that the contact holds for a name whose unstructured name is
/// @p unstructured and whose display name is @p display, or nothing when the contact holds that one
/// still. The contact shows the unstructured name as its name and, without a display name, as its
/// formatted name; a contact made by the application often holds only a formatted name. A
/// formatted name that is neither what the name showed nor the unstructured name is an edit of it;
/// otherwise a name text that is set and differs is one.
std::optional<QString> editedUnstructuredName(const QString &unstructured, const QString &display,
                                              const NameParts &contact)
{
    const QString shown = display.isEmpty() ? unstructured : display;
    if (contact.formattedName != shown && contact.formattedName != unstructured) {
        return contact.formattedName.isEmpty() ? contact.name : contact.formattedName;
    }
    if (!contact.name.isEmpty() && contact.name != unstructured) {
        return contact.name;
    }
    return std::nullopt;
}

/// Writes the contact's name parts @p contact into @p name where they differ from what the name
/// gives the contact; returns whether any did.
bool updateName(Name &name, const NameParts &contact)
{
    bool changed = false;
    const auto update = [&changed](const QString &before, const QString &after, auto set) {
        if (after != before) {
            set(after);
            changed = true;
        }
    };
    update(name.familyName(), contact.familyName, [&name](const QString &text) { name.setFamilyName(text); });
    update(name.givenName(), contact.givenName, [&name](const QString &text) { name.setGivenName(text); });
    update(name.honorificPrefix(), contact.prefix, [&name](const QString &text) { name.setHonorificPrefix(text); });
    update(name.honorificSuffix(), contact.suffix, [&name](const QString &text) { name.setHonorificSuffix(text); });
    if (const auto unstructured = editedUnstructuredName(name.unstructuredName(), name.displayName(), contact)) {
        name.setUnstructuredName(*unstructured);
        changed = true;
    }
    return changed;
}

void updateEmail(EmailAddress &email, const Cardel::Email &before, const Cardel::Email &after)
{
    if (after.mail() != before.mail()) {
        email.setValue(after.mail());
    }
    if (after.type() != before.type()) {
        email.setType(emailTypeText(after.type()));
    }
}

void updatePhoneNumber(PhoneNumber &phoneNumber, const Cardel::PhoneNumber &before, const Cardel::PhoneNumber &after)
{
    if (after.number() != before.number()) {
        phoneNumber.setValue(after.number());
    }
    if (after.type() != before.type()) {
        phoneNumber.setType(phoneTypeText(after.type()));
    }
}

void updateAddress(Address &address, const Cardel::Address &before, const Cardel::Address &after)
{
    using A = Cardel::Address;
    const auto set = [&address](void (Address::*setter)(const QString &)) {
        return [&address, setter](const QString &text) { (address.*setter)(text); };
    };
    bool changed = false;
    changed |= updateText(before, after, &A::locality, set(&Address::setCity));
    if (updateText(before, after, &A::country, set(&Address::setCountry))) {
        address.setCountryCode(QString()); // the code of the old country
        changed = true;
    }
    changed |= updateText(before, after, &A::extended, set(&Address::setExtendedAddress));
    changed |= updateText(before, after, &A::postOfficeBox, set(&Address::setPoBox));
    changed |= updateText(before, after, &A::postalCode, set(&Address::setPostalCode));
    changed |= updateText(before, after, &A::region, set(&Address::setRegion));
    changed |= updateText(before, after, &A::street, set(&Address::setStreetAddress));
    if (changed) {
        // The one-text form of the old parts; without it the service forms the text anew.
        address.setFormattedValue(QString());
    }
    if (after.type() != before.type()) {
        address.setType(addressTypeText(after.type()));
    }
}

void updateUrl(Url &url, const Cardel::ResourceLocatorUrl &before, const Cardel::ResourceLocatorUrl &after)
{
    if (after.url() != before.url()) {
        url.setValue(after.toString());
    }
    if (after.type() != before.type()) {
        url.setType(urlTypeText(after.type()));
    }
}

void updateCalendarUrl(CalendarUrl &calendarUrl, const Cardel::CalendarUrl &before, const Cardel::CalendarUrl &after)
{
    if (after.url() != before.url()) {
        calendarUrl.setUrl(after.url().toString());
    }
    if (after.type() != before.type()) {
        calendarUrl.setType(calendarTypeText(after.type()));
    }
}

/// Whether @p url is a blog: the contact holds the last one as its blog feed, the others not at all.
bool isBlog(const Url &url)
{
    return url.type() == "blog"_L1;
}

/// The web addresses of the contact merged into @p urls. The contact's blog feed is the last "blog"
/// address (earlier ones never reach it), its extra addresses are the others in order; blogs keep
/// their places among the others. A feed the contact no longer has removes the blog it came from,
/// and the earlier blogs, which would become the feed in its place, stay as web addresses of
/// another kind (as the contact would show them), so that the contact keeps having none. A feed
/// that no blog gave leads the list.
Merged<Url> mergeWebAddresses(const QList<Url> &urls, const Cardel::Addressee &addressee)
{
    Merged<Url> merged = mergePart(
        urls, [](const Url &url) { return !isBlog(url); },
        [&addressee](const Merged<Url> &others) {
            return mergeEntries(others.entries, addressee.extraUrlList(), &toCardelUrl, &updateUrl, &urlFromCardel);
        });
    QList<qsizetype> blogs;
    for (qsizetype i = 0; i < merged.entries.size(); ++i) {
        if (isBlog(merged.entries.at(i))) {
            blogs.append(i);
        }
    }
    const QUrl blogFeed = addressee.blogFeed();
    const QUrl blogFeedBefore = blogs.isEmpty() ? QUrl() : urlFromText(merged.entries.at(blogs.constLast()).value());
    if (blogFeed == blogFeedBefore) { // empty addresses compare equal however they were made
        return merged;
    }
    if (blogFeed.isEmpty()) {
        merged.removeAt(blogs.takeLast());
        for (const qsizetype blog : std::as_const(blogs)) {
            merged.entries[blog].setType(urlTypeText(Cardel::ResourceLocatorUrl::Other));
        }
    } else if (blogs.isEmpty()) {
        Url blog;
        blog.setValue(blogFeed.toString());
        blog.setType(u"blog"_s);
        merged.prepend(blog);
    } else {
        merged.entries[blogs.constLast()].setValue(blogFeed.toString());
    }
    return merged;
}

} // namespace

// Name

Name Name::fromCardelAddressee(const Cardel::Addressee &addressee)
{
    Name name;
    name.setFamilyName(addressee.familyName());
    name.setGivenName(addressee.givenName());
    name.setHonorificPrefix(addressee.prefix());
    name.setHonorificSuffix(addressee.suffix());
    name.setUnstructuredName(addressee.formattedName());
    return name;
}

void Name::applyToCardelAddressee(Cardel::Addressee &addressee) const
{
    addressee.setName(unstructuredName());
    addressee.setFamilyName(familyName());
    addressee.setGivenName(givenName());
    addressee.setPrefix(honorificPrefix());
    addressee.setSuffix(honorificSuffix());
    // Only the service fills the display name; a name made here shows its unstructured text, so
    // that a contact converted to a person and back keeps its formatted name.
    const QString display = displayName();
    addressee.setFormattedName(display.isEmpty() ? unstructuredName() : display);
}

// Address

Address Address::fromCardelAddress(const Cardel::Address &address)
{
    Address result;
    result.setCity(address.locality());
    result.setCountry(address.country());
    result.setExtendedAddress(address.extended());
    result.setPoBox(address.postOfficeBox());
    result.setPostalCode(address.postalCode());
    result.setRegion(address.region());
    result.setStreetAddress(address.street());
    result.setType(addressTypeText(address.type()));
    return result;
}

QList<Address> Address::fromCardelAddressList(const QList<Cardel::Address> &addresses)
{
    return convertList<Address>(addresses, &Address::fromCardelAddress);
}

Cardel::Address Address::toCardelAddress() const
{
    Cardel::Address address;
    address.setLocality(city());
    address.setCountry(country());
    address.setExtended(extendedAddress());
    address.setPostOfficeBox(poBox());
    address.setPostalCode(postalCode());
    address.setRegion(region());
    address.setStreet(streetAddress());
    const QString kind = type();
    if (kind.compare("home"_L1, Qt::CaseInsensitive) == 0) {
        address.setType(Cardel::Address::Home);
    } else if (kind.compare("work"_L1, Qt::CaseInsensitive) == 0) {
        address.setType(Cardel::Address::Work);
    }
    return address;
}

// E-mail address

EmailAddress EmailAddress::fromCardelEmail(const Cardel::Email &email)
{
    EmailAddress result;
    result.setValue(email.mail());
    result.setType(emailTypeText(email.type()));
    return result;
}

QList<EmailAddress> EmailAddress::fromCardelEmailList(const QList<Cardel::Email> &emails)
{
    return convertList<EmailAddress>(emails, &EmailAddress::fromCardelEmail);
}

Cardel::Email EmailAddress::toCardelEmail() const
{
    Cardel::Email email;
    email.setEmail(value());
    if (const auto flag = valueForText(emailTypesOut, type(), Qt::CaseInsensitive)) {
        email.setType(*flag);
    }
    return email;
}

// Phone number

PhoneNumber PhoneNumber::fromCardelPhoneNumber(const Cardel::PhoneNumber &phoneNumber)
{
    PhoneNumber result;
    result.setValue(phoneNumber.number());
    result.setType(phoneTypeText(phoneNumber.type()));
    return result;
}

QList<PhoneNumber> PhoneNumber::fromCardelPhoneNumberList(const QList<Cardel::PhoneNumber> &phoneNumbers)
{
    return convertList<PhoneNumber>(phoneNumbers, &PhoneNumber::fromCardelPhoneNumber);
}

Cardel::PhoneNumber PhoneNumber::toCardelPhoneNumber() const
{
    Cardel::PhoneNumber phoneNumber;
    phoneNumber.setNumber(value());
    if (const auto flag = valueForText(phoneTypesOut, type(), Qt::CaseInsensitive)) {
        phoneNumber.setType(*flag);
    }
    return phoneNumber;
}

// Person

QSharedPointer<Person> Person::fromCardelAddressee(const Cardel::Addressee &addressee)
{
    auto person = QSharedPointer<Person>::create();
    person->setFromCardelAddressee(addressee);
    return person;
}

Cardel::Addressee Person::toCardelAddressee() const
{
    // Only the contact's own entries reach the contact: they are the ones an update sends back.
    const bool everything = showsEverything(*this);
    Cardel::Addressee addressee;

    if (const auto name = firstShown(names(), everything)) {
        name->applyToCardelAddressee(addressee);
    }
    const auto nickname = firstShown(nicknames(), everything);
    addressee.setNickName(nickname ? nickname->value() : QString());
    const auto birthday = firstShown(birthdays(), everything);
    addressee.setBirthday(birthday ? birthday->date() : QDate());
    addressee.setEmailList(
        convertList<Cardel::Email>(allShown(emailAddresses(), everything), &EmailAddress::toCardelEmail));
    addressee.setPhoneNumbers(convertList<Cardel::PhoneNumber>(allShown(phoneNumbers(), everything),
                                                               &PhoneNumber::toCardelPhoneNumber));

    const QList<Url> shownUrls = allShown(urls(), everything);
    if (shownUrls.isEmpty()) {
        addressee.setBlogFeed(QUrl());
        addressee.setUrl(QUrl());
        addressee.setExtraUrlList({});
    }
    for (const Url &url : shownUrls) {
        if (url.type() == "blog"_L1) {
            addressee.setBlogFeed(urlFromText(url.value())); // of several blogs the last one stays
            continue;
        }
        addressee.insertExtraUrl(toCardelUrl(url));
    }
    const QList<CalendarUrl> shownCalendarUrls = allShown(calendarUrls(), everything);
    for (const CalendarUrl &calendarUrl : shownCalendarUrls) {
        addressee.insertCalendarUrl(toCardelCalendarUrl(calendarUrl));
    }

    const auto organization = firstShown(organizations(), everything);
    addressee.setOrganization(organization ? organization->name() : QString());
    addressee.setDepartment(organization ? organization->department() : QString());
    const auto occupation = firstShown(occupations(), everything);
    addressee.setProfession(occupation ? occupation->value() : QString());
    // Photos are never sent by an update (they change through the photo jobs): the first one of
    // any source shows.
    const QList<Photo> allPhotos = photos();
    addressee.setPhoto(allPhotos.isEmpty() ? Cardel::Picture() : Cardel::Picture(allPhotos.first().url()));
    addressee.setAddresses(
        convertList<Cardel::Address>(allShown(addresses(), everything), &Address::toCardelAddress));
    return addressee;
}

void Person::setFromCardelAddressee(const Cardel::Addressee &addressee)
{
    // The contact shows and edits the contact's own entries (all of a person that is no contact);
    // the entries of other sources, such as a linked profile, stay as they are.
    const bool everything = showsEverything(*this);

    // A contact named only by its formatted name (the one name part many contact editors ask for)
    // still has a name: it becomes the unstructured name rather than being dropped, which would
    // remove the name from the service on the next update.
    const NameParts nameParts = NameParts::of(addressee);
    const bool hasName = !nameParts.familyName.isEmpty() || !nameParts.givenName.isEmpty()
        || !nameParts.prefix.isEmpty() || !nameParts.suffix.isEmpty() || !nameParts.formattedName.isEmpty();
    setNames(mergeShown(names(), everything, [&](Merged<Name> shown) {
        if (!hasName) {
            if (!shown.isEmpty()) {
                shown.removeFirst();
            }
        } else if (shown.isEmpty()) {
            shown.append(Name::fromCardelAddressee(addressee));
        } else {
            // Compared with the name itself, part by part: the contact need not hold every text
            // that the name gave it.
            updateName(shown.first(), nameParts);
        }
        return shown;
    }));

    const QString nickName = addressee.nickName();
    setNicknames(mergeShown(nicknames(), everything, [&](Merged<Nickname> shown) {
        mergeFirstText(shown, nickName);
        return shown;
    }));

    // A birthday without a year gives the contact none; such a contact leaves it as it is. A new
    // date drops the text of the old one.
    const QDateTime birthdayTime = addressee.birthday();
    const QDate birthdayDate = birthdayTime.isValid() ? birthdayTime.date() : QDate();
    setBirthdays(mergeShown(birthdays(), everything, [&](Merged<Birthday> shown) {
        mergeFirst(
            shown, birthdayDate, birthdayTime.isValid(), QDate(), &Birthday::date,
            [&birthdayDate](Birthday &birthday, const QDate &) {
                birthday.setDate(birthdayDate);
                birthday.setText(QString());
            },
            [&birthdayDate] {
                Birthday birthday;
                birthday.setDate(birthdayDate);
                return birthday;
            });
        return shown;
    }));

    setEmailAddresses(mergeShown(emailAddresses(), everything, [&](const Merged<EmailAddress> &shown) {
        return mergeEntries(shown.entries, addressee.emailList(), &EmailAddress::toCardelEmail, &updateEmail,
                            &EmailAddress::fromCardelEmail);
    }));
    setPhoneNumbers(mergeShown(phoneNumbers(), everything, [&](const Merged<PhoneNumber> &shown) {
        return mergeEntries(shown.entries, addressee.phoneNumbers(), &PhoneNumber::toCardelPhoneNumber, &updatePhoneNumber,
                            &PhoneNumber::fromCardelPhoneNumber);
    }));
    setAddresses(mergeShown(addresses(), everything, [&](const Merged<Address> &shown) {
        return mergeEntries(shown.entries, addressee.addresses(), &Address::toCardelAddress, &updateAddress,
                            &Address::fromCardelAddress);
    }));

    const QString profession = addressee.profession();
    setOccupations(mergeShown(occupations(), everything, [&](Merged<Occupation> shown) {
        mergeFirstText(shown, profession);
        return shown;
    }));

    using Work = std::pair<QString, QString>;
    const Work work{addressee.organization(), addressee.department()};
    setOrganizations(mergeShown(organizations(), everything, [&](Merged<Organization> shown) {
        mergeFirst(
            shown, work, !work.first.isEmpty() || !work.second.isEmpty(), Work(),
            [](const Organization &organization) { return Work{organization.name(), organization.department()}; },
            [&work](Organization &organization, const Work &before) {
                if (work.first != before.first) {
                    organization.setName(work.first);
                }
                if (work.second != before.second) {
                    organization.setDepartment(work.second);
                }
            },
            [&work] {
                Organization organization;
                organization.setName(work.first);
                organization.setDepartment(work.second);
                return organization;
            });
        return shown;
    }));

    const Cardel::Picture picture = addressee.photo();
    QList<Photo> allPhotos = photos();
    mergeFirst(
        allPhotos, picture, !picture.isEmpty(), Cardel::Picture(),
        [](const Photo &photo) { return Cardel::Picture(photo.url()); },
        [&picture](Photo &photo, const Cardel::Picture &) { photo.setUrl(picture.url()); },
        [&picture] {
            Photo photo;
            photo.setUrl(picture.url());
            return photo;
        });
    setPhotos(allPhotos);

    setUrls(mergeShown(urls(), everything, [&](const Merged<Url> &shown) { return mergeWebAddresses(shown.entries, addressee); }));

    setCalendarUrls(mergeShown(calendarUrls(), everything, [&](const Merged<CalendarUrl> &shown) {
        return mergeEntries(shown.entries, addressee.calendarUrlList(), &toCardelCalendarUrl, &updateCalendarUrl,
                            &calendarUrlFromCardel);
    }));
}

} // namespace Vantrel2::People
