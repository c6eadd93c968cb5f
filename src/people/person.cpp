/*
 * Keeps a contact as a sorted vector holding only the lists it has, each a std::variant
 * alternative of PersonList, next to its etag, resource name, metadata and age range.
 * Private::fields() pairs each member with its JSON key (rows built with local carry none) and its
 * getter and setter, and that table is what readRecord, writeRecord, equalRecords and personUpdate
 * are given. A person read from Qt's JSON or from a simdjson object is settled afterwards, so
 * entries with equal metadata share it. personUpdate turns a person into the body and field mask
 * of an update, sending only the entries the person's own contact holds.
 */
#include <vantrel/people/person.h>

#include <vantrel/core/debug.h>
#include <vantrel/people/peopleservice.h>
#include "personupdate_p.h"
#include "valueclass_p.h"

#include <QJsonArray>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Vantrel2::People::Fields;
using namespace Qt::Literals::StringLiterals;

namespace {

// One list of a person: a QList of one of the entry classes, in the order of the person's table.
template<typename... Entry>
using ListOf = std::variant<QList<Entry>...>;
using PersonList = ListOf<Nickname,
                          EmailAddress,
                          People::ClientData,
                          BraggingRights,
                          RelationshipStatus,
                          Birthday,
                          Relation,
                          PersonLocale,
                          Location,
                          ExternalId,
                          AgeRangeType,
                          Tagline,
                          UserDefined,
                          Biography,
                          SipAddress,
                          Membership,
                          Skill,
                          Residence,
                          Name,
                          CalendarUrl,
                          CoverPhoto,
                          Address,
                          PhoneNumber,
                          ImClient,
                          Event,
                          Photo,
                          Occupation,
                          MiscKeyword,
                          RelationshipInterest,
                          Interest,
                          Organization,
                          Url,
                          Gender,
                          FileAs>;

// The position of QList<T> among the alternatives of PersonList.
template<typename T, typename... Lists>
constexpr std::size_t listIndex(std::type_identity<std::variant<Lists...>>)
{
    // One flag per alternative says whether it is QList<T>; the result is the first true flag's
    // position, so EmailAddress gives 1 and Name gives 18, and a T with no list gives the
    // alternative count, which no variant index ever matches.
    constexpr bool same[] = {std::is_same_v<QList<T>, Lists>...};
    return std::size_t(std::find(std::begin(same), std::end(same), true) - std::begin(same));
}

// Identical metadata of a person's entries held once: the entries that one source gave usually
// carry equal "metadata" objects, and their sources are often the same. Only values that compare
// equal are shared; a later change to one entry detaches it as any change does.
class MetadataSharing
{
public:
    // Entry types without both metadata() and setMetadata() compile to nothing here, so settle()
    // can visit every list alike.
    template<typename T>
    void share(QList<T> &entries)
    {
        if constexpr (requires(T & entry, const FieldMetadata &metadata) {
                          entry.metadata();
                          entry.setMetadata(metadata);
                      }) {
            for (T &entry : entries) {
                share(entry);
            }
        }
    }

private:
    template<typename T>
    void share(T &entry)
    {
        // A linear scan over the metadata seen so far in this person; with few distinct sources
        // the list stays short.
        FieldMetadata metadata = entry.metadata();
        for (const FieldMetadata &known : m_metadata) {
            if (known == metadata) {
                entry.setMetadata(known);
                return;
            }
        }
        // The metadata is new, but its source may still equal one met before; then the stored
        // source replaces this one.
        const Source source = metadata.source();
        const auto known = std::find(m_sources.cbegin(), m_sources.cend(), source);
        if (known != m_sources.cend()) {
            // The entry lets go of its metadata first, so that this copy is the only one and
            // takes the shared source without being copied.
            entry.setMetadata(FieldMetadata());
            metadata.setSource(*known);
            entry.setMetadata(metadata);
        } else {
            // A new source is remembered so later metadata from the same source can take it.
            m_sources.append(source);
        }
        // Recorded in both cases, so the next entry with equal metadata is caught by the loop
        // above and returns early.
        m_metadata.append(metadata);
    }

    // Up to eight values stay inside the object; more make the arrays allocate.
    QVarLengthArray<FieldMetadata, 8> m_metadata;
    QVarLengthArray<Source, 8> m_sources;
};

} // namespace

// Every read and write of a list goes through position<T>(), which depends on lists staying sorted
// by variant index with no index twice.
class Person::Private
{
public:
    // The lists the person has, each at most once and never empty, in the order of PersonList:
    // a person holds only what it has.
    std::vector<PersonList> lists;
    // Sent and compared, but never shared through MetadataSharing.
    QString etag;
    QString resourceName;
    PersonMetadata metadata;
    // A local row in fields(), so it has no JSON key.
    int ageRange = 0;

    // The variant index that QList<T> takes in PersonList, the key by which lists is ordered.
    template<typename T>
    static constexpr std::size_t indexOf = listIndex<T>(std::type_identity<PersonList>());

    template<typename T>
    auto position() const
    {
        // Binary search for the first list whose variant index is not below T's. With lists
        // holding indexes 0, 1 and 18, Name (18) lands on the third, and so does Birthday (5),
        // whose mismatched index then means absent, and inserting there keeps the order.
        return std::lower_bound(lists.begin(), lists.end(), indexOf<T>, [](const PersonList &list, std::size_t index) {
            return list.index() < index;
        });
    }
    template<typename T>
    auto position()
    {
        // The mutable overload reuses the const search and turns its const iterator into a mutable
        // one by its distance from the start.
        const auto found = std::as_const(*this).position<T>();
        return lists.begin() + (found - lists.cbegin());
    }

    /// The list of T; an empty one when the person has none.
    template<typename T>
    const QList<T> &list() const
    {
        // The reference points into the vector, so any later insert or erase in lists can leave it
        // dangling; the getters copy it at once.
        const auto it = position<T>();
        if (it != lists.end() && it->index() == indexOf<T>) {
            return *std::get_if<QList<T>>(&*it);
        }
        // One empty list per entry type, shared by every person without that list.
        static const QList<T> none;
        return none;
    }
    template<typename T>
    void setList(QList<T> values)
    {
        const auto it = position<T>();
        const bool held = it != lists.end() && it->index() == indexOf<T>;
        // An empty list is erased rather than stored, which keeps the rule that a held list is
        // never empty.
        if (values.isEmpty()) {
            if (held) {
                lists.erase(it);
            }
        } else if (held) {
            *std::get_if<QList<T>>(&*it) = std::move(values);
        } else {
            // Inserting at the searched position keeps the vector sorted.
            lists.emplace(it, std::in_place_index<indexOf<T>>, std::move(values));
        }
    }
    template<typename T>
    void append(const T &value)
    {
        auto it = position<T>();
        if (it == lists.end() || it->index() != indexOf<T>) {
            // A missing list is created empty at its sorted place and filled just below, so it is
            // never left empty.
            it = lists.emplace(it, std::in_place_index<indexOf<T>>);
        }
        std::get_if<QList<T>>(&*it)->append(value);
    }
    template<typename T>
    void remove(const T &value)
    {
        // Works on a copy so that setList can erase the list when the removal leaves it empty.
        QList<T> values = list<T>();
        removeFirstEqual(values, value);
        setList(std::move(values));
    }

    /// What a person read from JSON does last: identical metadata is shared, and the lists take
    /// no more room than they need.
    void settle()
    {
        // A fresh MetadataSharing per person, so metadata is shared within one person only.
        MetadataSharing sharing;
        for (PersonList &list : lists) {
            std::visit([&sharing](auto &entries) { sharing.share(entries); }, list);
        }
        // Reading grows the vector as lists are found; this drops the spare room.
        lists.shrink_to_fit();
    }

    // ageRanges, coverPhotos and photos are the readOnly rows, the same lists that
    // allUpdatablePersonFields() leaves out of the update mask.
    static constexpr auto fields()
    {
        using P = Private;
        return std::tuple{
            field("nicknames", &P::list<Nickname>, &P::setList<Nickname>),
            field("emailAddresses", &P::list<EmailAddress>, &P::setList<EmailAddress>),
            field("clientData", &P::list<People::ClientData>, &P::setList<People::ClientData>),
            local(&P::list<BraggingRights>),
            local(&P::list<RelationshipStatus>),
            field("birthdays", &P::list<Birthday>, &P::setList<Birthday>),
            field("relations", &P::list<Relation>, &P::setList<Relation>),
            field("locales", &P::list<PersonLocale>, &P::setList<PersonLocale>),
            field("locations", &P::list<Location>, &P::setList<Location>),
            field("externalIds", &P::list<ExternalId>, &P::setList<ExternalId>),
            readOnly("ageRanges", &P::list<AgeRangeType>, &P::setList<AgeRangeType>),
            local(&P::list<Tagline>),
            field("userDefined", &P::list<UserDefined>, &P::setList<UserDefined>),
            field("biographies", &P::list<Biography>, &P::setList<Biography>),
            field("sipAddresses", &P::list<SipAddress>, &P::setList<SipAddress>),
            field("memberships", &P::list<Membership>, &P::setList<Membership>),
            field("skills", &P::list<Skill>, &P::setList<Skill>),
            local(&P::list<Residence>),
            field("names", &P::list<Name>, &P::setList<Name>),
            field("calendarUrls", &P::list<CalendarUrl>, &P::setList<CalendarUrl>),
            readOnly("coverPhotos", &P::list<CoverPhoto>, &P::setList<CoverPhoto>),
            field("addresses", &P::list<Address>, &P::setList<Address>),
            field<TextAlways>("etag", &P::etag),
            field("phoneNumbers", &P::list<PhoneNumber>, &P::setList<PhoneNumber>),
            field("imClients", &P::list<ImClient>, &P::setList<ImClient>),
            field("events", &P::list<Event>, &P::setList<Event>),
            readOnly("photos", &P::list<Photo>, &P::setList<Photo>),
            field("occupations", &P::list<Occupation>, &P::setList<Occupation>),
            field("miscKeywords", &P::list<MiscKeyword>, &P::setList<MiscKeyword>),
            local(&P::list<RelationshipInterest>),
            field<TextAlways>("resourceName", &P::resourceName),
            field("interests", &P::list<Interest>, &P::setList<Interest>),
            field("organizations", &P::list<Organization>, &P::setList<Organization>),
            field("urls", &P::list<Url>, &P::setList<Url>),
            field("genders", &P::list<Gender>, &P::setList<Gender>),
            field("fileAses", &P::list<FileAs>, &P::setList<FileAs>),
            local(&P::ageRange),
            field("metadata", &P::metadata),
        };
    }
};

Person::Person()
    : d(new Private)
{
}

Person::~Person() = default;

// Reads the JSON through the field table, then settles the lists.
QSharedPointer<Person> Person::fromJSON(const QJsonObject &object)
{
    auto person = QSharedPointer<Person>::create();
    readRecord(*person->d, object);
    person->d->settle();
    return person;
}

// The simdjson counterpart of fromJSON(); RecordAccess gives the person's Private so the same
// table reads it and the same settle() follows.
QSharedPointer<Person> People::readPerson(const SimdObject &object)
{
    auto person = QSharedPointer<Person>::create();
    auto &record = RecordAccess::record(*person);
    readRecord(record, object);
    record.settle();
    return person;
}

// Written from the field table, so a list the person lacks gives no key.
QJsonValue Person::toJSON() const
{
    return writeRecord(*d);
}

// The resource name, etag and metadata are checked first and each mismatch is logged before
// equalRecords compares the remaining fields.
bool Person::operator==(const Person &other) const
{
    if (!Object::operator==(other)) {
        return false;
    }
    if (d->resourceName != other.d->resourceName) {
        // Logged under logCategory so a failing comparison shows which field differs.
        qCDebug(logCategory) << "Resource name does not match" << d->resourceName << other.d->resourceName;
        return false;
    }
    if (d->etag != other.d->etag) {
        qCDebug(logCategory) << "Etag does not match" << d->etag << other.d->etag;
        return false;
    }
    if (d->metadata != other.d->metadata) {
        // Only the deleted flag and the linked and previous resource names are logged, not the
        // whole metadata.
        qCDebug(logCategory) << "Metadata does not match" << d->metadata.deleted() << other.d->metadata.deleted()
                             << d->metadata.linkedPeopleResourceNames() << other.d->metadata.linkedPeopleResourceNames()
                             << d->metadata.previousResourceNames() << other.d->metadata.previousResourceNames();
        return false;
    }
    return equalRecords(*d, *other.d);
}

QString Person::resourceName() const
{
    return d->resourceName;
}

void Person::setResourceName(const QString &resourceName)
{
    d->resourceName = resourceName;
}

QString Person::etag() const
{
    return d->etag;
}

void Person::setEtag(const QString &etag)
{
    d->etag = etag;
}

// clang-format off
#define VANTREL_PERSON_LIST_GETTER(Type, field)                                                    \
    QList<Type> Person::field() const                                                              \
    {                                                                                              \
        return d->list<Type>();                                                                    \
    }

/// The five operations of one list of the person, as VANTREL_PEOPLE_DEFINE_LIST.
#define VANTREL_PERSON_LIST(Type, field, setter, adder, remover, clearer)                          \
    VANTREL_PERSON_LIST_GETTER(Type, field)                                                        \
    void Person::setter(const QList<Type> &values)                                                 \
    {                                                                                              \
        d->setList(values);                                                                        \
    }                                                                                              \
    void Person::adder(const Type &value)                                                          \
    {                                                                                              \
        d->append(value);                                                                          \
    }                                                                                              \
    void Person::remover(const Type &value)                                                        \
    {                                                                                              \
        d->remove(value);                                                                          \
    }                                                                                              \
    void Person::clearer()                                                                         \
    {                                                                                              \
        d->setList(QList<Type>());                                                                 \
    }
// clang-format on

VANTREL_PEOPLE_GETTER(Person, int, ageRange)
VANTREL_PEOPLE_GETTER(Person, PersonMetadata, metadata)
VANTREL_PERSON_LIST_GETTER(RelationshipStatus, relationshipStatuses)
VANTREL_PERSON_LIST_GETTER(AgeRangeType, ageRanges)
VANTREL_PERSON_LIST_GETTER(Tagline, taglines)
VANTREL_PERSON_LIST_GETTER(CoverPhoto, coverPhotos)
VANTREL_PERSON_LIST_GETTER(Photo, photos)
VANTREL_PERSON_LIST_GETTER(RelationshipInterest, relationshipInterests)

VANTREL_PERSON_LIST(Nickname, nicknames, setNicknames, addNickname, removeNickname, clearNicknames)
VANTREL_PERSON_LIST(EmailAddress, emailAddresses, setEmailAddresses, addEmailAddress, removeEmailAddress,
                    clearEmailAddresses)
VANTREL_PERSON_LIST(People::ClientData, clientData, setClientData, addClientData, removeClientData,
                    clearClientData)
VANTREL_PERSON_LIST(BraggingRights, braggingRights, setBraggingRights, addBraggingRights,
                    removeBraggingRights, clearBraggingRights)
VANTREL_PERSON_LIST(Birthday, birthdays, setBirthdays, addBirthday, removeBirthday, clearBirthdays)
VANTREL_PERSON_LIST(Relation, relations, setRelations, addRelation, removeRelation, clearRelations)
VANTREL_PERSON_LIST(PersonLocale, locales, setLocales, addPersonLocale, removePersonLocale, clearLocales)
VANTREL_PERSON_LIST(Location, locations, setLocations, addLocation, removeLocation, clearLocations)
VANTREL_PERSON_LIST(ExternalId, externalIds, setExternalIds, addExternalId, removeExternalId,
                    clearExternalIds)
VANTREL_PERSON_LIST(UserDefined, userDefined, setUserDefined, addUserDefined, removeUserDefined,
                    clearUserDefined)
VANTREL_PERSON_LIST(Biography, biographies, setBiographies, addBiography, removeBiography,
                    clearBiographies)
VANTREL_PERSON_LIST(SipAddress, sipAddresses, setSipAddresses, addSipAddress, removeSipAddress,
                    clearSipAddresses)
VANTREL_PERSON_LIST(Membership, memberships, setMemberships, addMembership, removeMembership,
                    clearMemberships)
VANTREL_PERSON_LIST(Skill, skills, setSkills, addSkill, removeSkill, clearSkills)
VANTREL_PERSON_LIST(Residence, residences, setResidences, addResidence, removeResidence, clearResidences)
VANTREL_PERSON_LIST(Name, names, setNames, addName, removeName, clearNames)
VANTREL_PERSON_LIST(CalendarUrl, calendarUrls, setCalendarUrls, addCalendarUrl, removeCalendarUrl,
                    clearCalendarUrls)
VANTREL_PERSON_LIST(Address, addresses, setAddresses, addAddress, removeAddress, clearAddresses)
VANTREL_PERSON_LIST(PhoneNumber, phoneNumbers, setPhoneNumbers, addPhoneNumber, removePhoneNumber,
                    clearPhoneNumbers)
VANTREL_PERSON_LIST(ImClient, imClients, setImClients, addImClient, removeImClient, clearImClients)
VANTREL_PERSON_LIST(Event, events, setEvents, addEvent, removeEvent, clearEvents)
VANTREL_PERSON_LIST(Occupation, occupations, setOccupations, addOccupation, removeOccupation,
                    clearOccupations)
VANTREL_PERSON_LIST(MiscKeyword, miscKeywords, setMiscKeywords, addMiscKeyword, removeMiscKeyword,
                    clearMiscKeywords)
VANTREL_PERSON_LIST(Interest, interests, setInterests, addInterest, removeInterest, clearInterests)
VANTREL_PERSON_LIST(Organization, organizations, setOrganizations, addOrganization, removeOrganization,
                    clearOrganizations)
VANTREL_PERSON_LIST(Url, urls, setUrls, addUrl, removeUrl, clearUrls)
VANTREL_PERSON_LIST(Gender, genders, setGenders, addGender, removeGender, clearGenders)
VANTREL_PERSON_LIST(FileAs, fileAses, setFileAses, addFileAs, removeFileAs, clearFileAses)

void Person::setPhotos(const QList<Photo> &photos)
{
    // Photos have this setter besides their getter, but no add, remove or clear.
    d->setList(photos);
}

namespace {

// A list of entries that say where they come from.
template<typename T>
constexpr bool isEntryList = false;
// Only a list whose entries return exactly FieldMetadata from metadata() counts, since
// personUpdate filters those entries by their source.
template<typename Entry>
    requires requires(const Entry &entry)
    {
        {
            entry.metadata()
            } -> std::same_as<FieldMetadata>;
    }
constexpr bool isEntryList<QList<Entry>> = true;

// The fields of which a contact holds one entry: the service refuses an update that gives more.
bool isSingleton(QLatin1StringView key)
{
    // Matches exact keys, so a key spelt otherwise is not limited to one entry.
    return key == "biographies"_L1 || key == "birthdays"_L1 || key == "genders"_L1 || key == "names"_L1;
}

// Writes only the entries for which isOwnEntry() holds. For names read as [from another source,
// own A, own B], only A is sent, since a singleton stops at its first own entry.
template<typename Entry>
void writeOwnEntries(QJsonObject &body, QLatin1StringView key, const QList<Entry> &entries)
{
    const bool singleton = isSingleton(key);
    QJsonArray array;
    for (const Entry &entry : entries) {
        const FieldMetadata metadata = entry.metadata();
        if (!isOwnEntry(metadata)) {
            continue;
        }
        // The entry's metadata is not sent as read: the insert below replaces it with just
        // sourcePrimary when set.
        QJsonObject object = entry.toJSON().toObject();
        if (metadata.sourcePrimary()) {
            object.insert("metadata"_L1, QJsonObject{{"sourcePrimary"_L1, true}});
        }
        array.append(object);
        if (singleton) {
            break;
        }
    }
    // With no own entries the key is left out of the body rather than sent as an empty array.
    if (!array.isEmpty()) {
        body.insert(key, array);
    }
}

} // namespace

// The mask starts as every updatable field; the body gets a key only for rows whose direction
// includes Out, and memberships may later be taken off the mask.
PersonUpdate People::personUpdate(const Person &person)
{
    const auto &record = RecordAccess::record(person);
    using Record = std::remove_cvref_t<decltype(record)>;
    QStringList mask = PeopleService::allUpdatablePersonFields().split(u',');
    QJsonObject body;
    // Generic over the Field template so one lambda handles every row of the tuple, with its
    // direction and access types known at compile time.
    const auto writeOne = [&]<unsigned Dir, typename FC, typename A>(const Field<Dir, FC, A> &entry) {
        if constexpr ((Dir & Out) != 0) {
            using T = FieldType<A, Record>;
            if constexpr (isEntryList<T>) {
                // An entry list in the mask is filtered to own entries; one outside the mask falls
                // through to its plain codec.
                if (mask.contains(entry.key)) {
                    writeOwnEntries(body, entry.key, entry.access.get(record));
                    return;
                }
            }
            // Fields such as etag and resourceName, and lists without entry metadata, are written
            // whole by their codec.
            CodecFor<FC, T>::write(body, entry.key, entry.access.get(record));
        }
    };
    // Calls writeOne on each row in table order.
    std::apply([&](const auto &...entries) { (writeOne(entries), ...); }, Record::fields());

    // Read back from the body, so only memberships that survived the own-entry filter count.
    const QJsonArray memberships = body.value("memberships"_L1).toArray();
    const bool namesGroup = std::any_of(memberships.begin(), memberships.end(), [](const QJsonValue &membership) {
        return membership.toObject().contains("contactGroupMembership"_L1);
    });
    // When no sent membership names a contact group, memberships leave the mask, so the update
    // does not name that field.
    if (!namesGroup) {
        mask.removeOne(u"memberships"_s);
    }
    // The mask is joined with commas, the form allUpdatablePersonFields() gives it in.
    return {body, mask.join(u',')};
}
