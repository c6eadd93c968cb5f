// The event's record table: reading and writing the Calendar API's event resources and
// event-list pages on the core's JSON field engine. Only the event's JSON source (and the tests)
// include it; the rest of the library goes through eventjson_p.h.
//
// The event's members are one table (EventRecord::fields()) whose accessors reach the event and
// its calendar-model base; the conversion rules of the service's JSON are the codecs below. Every
// codec reads through JsonSource<V>, so the same table reads Qt's JSON values and those of the
// faster parser alike (eventjson.cpp instantiates both). Members written differently from how
// they are read have a write-only entry of their own beside the read-only one. What the table does
// not model is kept, for the event and for each attendee, and written back.
#pragma once

#include <vantrel/calendar/calendarservice.h>
#include <vantrel/calendar/event.h>
#include <vantrel/core/debug.h>
#include <vantrel/core/utils.h>
#include "event_p.h"
#include "eventjson_p.h"
#include <jsoncodecs_p.h>
#include <jsonfields_p.h>
#include <paging_p.h>
#include "reminder_p.h"
#include "timezones_p.h"
#include "wallclock_p.h"

#include <vantrel/almanor/icalformat.h>
#include <vantrel/almanor/recurrence.h>
#include <vantrel/almanor/recurrencerule.h>

#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <memory>
#include <optional>

namespace Vantrel2::CalendarService {

namespace EventJson {

using namespace JsonFields;
using namespace Qt::Literals::StringLiterals;

/// What makes two attendees read from one reply the same attendee: every member the model keeps.
struct AttendeeKey {
    QString name;
    QString email;
    QString id;
    Almanor::Attendee::PartStat status = Almanor::Attendee::NeedsAction;
    bool optional = false;

    friend bool operator==(const AttendeeKey &a, const AttendeeKey &b)
    {
        return a.status == b.status && a.optional == b.optional && a.email == b.email && a.name == b.name
            && a.id == b.id;
    }
    friend size_t qHash(const AttendeeKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.email, key.name, key.id, int(key.status), key.optional);
    }
};

/// What the events of one reply share while they are read: the page's default time zone, the
/// zones looked up so far (a QTimeZone is costly to make), and the organizers, attendees and kept
/// texts met so far. The same people organize many events of a calendar and answer the same way
/// in many: such a person or attendee is one implicitly shared value, as are the identical texts
/// kept for attendees.
class ReadContext
{
public:
    explicit ReadContext(const QString &zoneName = {})
        : defaultZone(zoneName)
    {
    }

    /// The attendee of @p key, shared with every attendee of the reply read with the same members.
    Almanor::Attendee attendee(const AttendeeKey &key)
    {
        auto it = attendees.constFind(key);
        if (it == attendees.cend()) {
            // The members come from the reply: the table must not grow without bound.
            if (attendees.size() >= 1024) {
                attendees.clear();
            }
            Almanor::Attendee attendee(key.name, key.email, false, key.status,
                                       key.optional ? Almanor::Attendee::OptionalParticipant
                                                    : Almanor::Attendee::RequiredParticipant,
                                       key.id);
            it = attendees.insert(key, attendee);
        }
        return *it;
    }

    /// The person of @p name and @p email, shared with every person of the reply read with them.
    Almanor::Person person(const QString &name, const QString &email)
    {
        const std::pair key{name, email};
        auto it = persons.constFind(key);
        if (it == persons.cend()) {
            if (persons.size() >= 256) {
                persons.clear();
            }
            it = persons.insert(key, Almanor::Person(name, email));
        }
        return *it;
    }

    /// @p text, shared with the same text kept before for another attendee of the reply.
    QByteArray keptText(const QByteArray &text)
    {
        auto it = keptTexts.constFind(text);
        if (it == keptTexts.cend()) {
            if (keptTexts.size() >= 256) {
                keptTexts.clear();
            }
            it = keptTexts.insert(text);
        }
        return *it;
    }

    /// The zone of @p name (zoneOfName()); invalid for a name that names no zone.
    const QTimeZone &zone(const QString &name)
    {
        auto it = zones.find(name);
        if (it == zones.end()) {
            // The names come from the reply: a page of made-up names must not grow it forever.
            if (zones.size() >= 64) {
                zones.clear();
            }
            it = zones.insert(name, zoneOfName(name));
        }
        return *it;
    }

    QString defaultZone;
    /// The texts of the reply's numbers that its JSON values do not hold exactly: the members
    /// kept for the events are given them again.
    NumberTexts numbers;

private:
    QHash<QString, QTimeZone> zones;
    QHash<AttendeeKey, Almanor::Attendee> attendees;
    QHash<std::pair<QString, QString>, Almanor::Person> persons;
    QSet<QByteArray> keptTexts;
};

/// The time stamp of an RFC 3339 text, as Utils::rfc3339DateFromString() reads it. The form the
/// service writes ("2024-05-08T10:00:00Z", "2024-05-08T10:00:00.000+02:00") is read directly;
/// anything else goes to Utils::rfc3339DateFromString(). With @p inUtc, a time with an offset
/// comes as the same instant in UTC (a value that holds no offset data of its own), for a caller
/// that shows it in a zone anyway.
inline QDateTime readRfc3339(const QString &text, bool inUtc = false)
{
    const auto number = [&text](qsizetype at, qsizetype length) {
        int value = 0;
        for (qsizetype i = at; i < at + length; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9') {
                return -1;
            }
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const qsizetype size = text.size();
    if (size < 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T' || text.at(13) != u':'
        || text.at(16) != u':') {
        return Utils::rfc3339DateFromString(text);
    }
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    qsizetype at = 19;
    int msec = 0;
    if (at < size && text.at(at) == u'.') {
        msec = size >= at + 4 ? number(at + 1, 3) : -1;
        at += 4;
    }
    const QDate date(year, month, day);
    const bool fieldsValid = year >= 0 && msec >= 0 && hour >= 0 && hour < 24 && minute >= 0 && second >= 0;
    const QTime time = fieldsValid ? QTime(hour, minute, second, msec) : QTime();
    if (!fieldsValid || !date.isValid() || !time.isValid()) {
        return Utils::rfc3339DateFromString(text);
    }
    if (at == size) {
        return QDateTime(date, time);
    }
    if (at + 1 == size && text.at(at) == u'Z') {
        return QDateTime(date, time, Qt::UTC);
    }
    if (at + 6 == size && (text.at(at) == u'+' || text.at(at) == u'-') && text.at(at + 3) == u':') {
        const int hours = number(at + 1, 2);
        const int minutes = number(at + 4, 2);
        if (hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60) {
            const int offset = (text.at(at) == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
            if (offset == 0) {
                return QDateTime(date, time, Qt::UTC);
            }
            return inUtc ? QDateTime(date, time, Qt::UTC).addSecs(-offset)
                         : QDateTime(date, time, Qt::OffsetFromUTC, offset);
        }
    }
    return Utils::rfc3339DateFromString(text);
}

/// The instant @p dateTime shown in @p zone, as QDateTime::toTimeZone() gives it. Made from the
/// wall-clock date and time in the zone, the value shares the zone's data, where toTimeZone()
/// would give it a copy of its own; the repeated hour of a change back, which the wall clock
/// alone cannot tell, still goes through toTimeZone().
inline QDateTime inZone(const QDateTime &dateTime, const QTimeZone &zone)
{
    if (!dateTime.isValid()) {
        return dateTime.toTimeZone(zone);
    }
    const qint64 msecs = dateTime.toMSecsSinceEpoch();
    const QDateTime wallClock = QDateTime::fromMSecsSinceEpoch(msecs + qint64(zone.offsetFromUtc(dateTime)) * 1000, Qt::UTC);
    const QDateTime shown(wallClock.date(), wallClock.time(), zone);
    return shown.toMSecsSinceEpoch() == msecs ? shown : dateTime.toTimeZone(zone);
}

/// An RFC 3339 time stamp given as text (a number or a boolean as its text).
struct Rfc3339 {
    template<typename V>
    static void read(const V &value, QDateTime &field)
    {
        field = readRfc3339(JsonSource<V>::scalarText(value));
    }
};

/// The event's status: "confirmed", "cancelled" and "tentative" (exactly), anything else none.
struct StatusText {
    template<typename V>
    static void read(const V &value, Almanor::Incidence::Status &field)
    {
        static constexpr QLatin1StringView texts[] = {"confirmed"_L1, "cancelled"_L1, "tentative"_L1};
        static constexpr Almanor::Incidence::Status statuses[] = {
            Almanor::Incidence::StatusConfirmed, Almanor::Incidence::StatusCanceled, Almanor::Incidence::StatusTentative};
        const int index = JsonSource<V>::indexOf(value, texts, 0);
        field = index < 0 ? Almanor::Incidence::StatusNone : statuses[index];
    }
    /// Only the three statuses the service knows are written.
    static void write(QJsonObject &object, QLatin1StringView key, Almanor::Incidence::Status field)
    {
        switch (field) {
        case Almanor::Incidence::StatusConfirmed:
            object.insert(key, "confirmed"_L1);
            break;
        case Almanor::Incidence::StatusCanceled:
            object.insert(key, "cancelled"_L1);
            break;
        case Almanor::Incidence::StatusTentative:
            object.insert(key, "tentative"_L1);
            break;
        default:
            break;
        }
    }
};

/// "transparent" (exactly) is transparent; anything else opaque.
struct TransparencyText {
    template<typename V>
    static void read(const V &value, Almanor::Event::Transparency &field)
    {
        static constexpr QLatin1StringView texts[] = {"transparent"_L1};
        field = JsonSource<V>::indexOf(value, texts, 0) == 0 ? Almanor::Event::Transparent : Almanor::Event::Opaque;
    }
    static void write(QJsonObject &object, QLatin1StringView key, Almanor::Event::Transparency field)
    {
        object.insert(key, field == Almanor::Event::Transparent ? "transparent"_L1 : "opaque"_L1);
    }
};

/// A whole number, also given as text ("10"), in 64 bits; anything else 0.
struct LooseInt {
    template<typename V>
    static void read(const V &value, qint64 &field)
    {
        field = JsonSource<V>::scalarText(value).toLongLong();
    }
};

/// Reads the record @p Record of a nested object (anything else reads as an empty object).
template<typename Record>
struct Nested {
    template<typename V>
    static void read(const V &value, Record &field)
    {
        using S = JsonSource<V>;
        field = Record();
        readRecordFrom<S>(field, S::toObject(value));
    }
};

/// Every element of an array read as @p Record (elements that are not objects as empty ones).
template<typename Record>
struct NestedList {
    template<typename V>
    static void read(const V &value, QList<Record> &field)
    {
        using S = JsonSource<V>;
        field.clear();
        S::forEachElement(value, [&field](const auto &element) {
            Record record;
            readRecordFrom<S>(record, S::toObject(element));
            field.append(std::move(record));
        });
    }
};

/// A date object ({"date"}, or {"dateTime"} with an optional "timeZone").
struct DateObject {
    /// The members of the object.
    struct Members {
        Flagged<QString> date;
        Flagged<QString> dateTime;
        Flagged<QString> timeZone;

        static constexpr auto fields()
        {
            using M = Members;
            return std::tuple{
                readOnly<Present<ScalarText>>("date", &M::date),
                readOnly<Present<ScalarText>>("dateTime", &M::dateTime),
                readOnly<Present<ScalarText>>("timeZone", &M::timeZone),
            };
        }
    };

    ReadContext *context = nullptr;
    /// Whether the event had the member at all.
    bool present = false;
    Members members;

    /// The date-time and all-day flag the object stands for; an end date of an all-day event
    /// (exclusive in the service's JSON) comes one day earlier.
    std::pair<QDateTime, bool> resolve(bool isEnd) const
    {
        if (members.date.set) {
            QDateTime day = QDateTime::fromString(members.date.value, Qt::ISODate);
            return {isEnd ? day.addDays(-1) : day, true};
        }
        if (!members.dateTime.set) {
            return {QDateTime(), false};
        }
        // The zone the time is shown in: the object's, else the page's.
        const QString *zoneName = members.timeZone.set ? &members.timeZone.value
                                                       : (context->defaultZone.isEmpty() ? nullptr : &context->defaultZone);
        const QDateTime dateTime = readRfc3339(members.dateTime.value, zoneName != nullptr);
        // No offset: the digits are the wall-clock time in the zone, whatever the machine's, and
        // with no zone at all on the machine's clock.
        const bool wallClock =
            dateTime.timeSpec() == Qt::LocalTime && dateTime.date().isValid() && dateTime.time().isValid();
        if (!zoneName || (!members.timeZone.set && !dateTime.isValid() && !wallClock)) {
            return {wallClock ? Almanor::localWallClockTime(dateTime.date(), dateTime.time()) : dateTime, false};
        }
        // A name that names no zone stands for UTC.
        const auto zoneOf = [this](const QString &name) -> const QTimeZone & {
            static const QTimeZone utc = QTimeZone::utc();
            const QTimeZone &zone = context->zone(name);
            if (!zone.isValid()) {
                qCWarning(logCategory).noquote() << "Invalid timezone" << name;
                return utc;
            }
            return zone;
        };
        const QTimeZone &zone = zoneOf(*zoneName);
        if (wallClock) {
            return {Almanor::wallClockTime(dateTime.date(), dateTime.time(), zone), false};
        }
        // An offset or "Z" gives the instant; the zone only shows it.
        return {inZone(dateTime, zone), false};
    }

    /// Whether the object is a time that named no zone, neither its own nor its page's.
    bool zoneless() const { return members.dateTime.set && !members.timeZone.set && context->defaultZone.isEmpty(); }

    /// An object still to be read, with the events' context.
    static DateObject in(ReadContext &context)
    {
        DateObject object;
        object.context = &context;
        return object;
    }

    template<typename V>
    static void read(const V &value, DateObject &field)
    {
        using S = JsonSource<V>;
        field.present = !S::isUndefined(value);
        field.members = Members();
        readRecordFrom<S>(field.members, S::toObject(value));
    }
};

/// One element of "attendees"; AttendeesOut writes the same members.
struct AttendeeMembers {
    QString displayName;
    QString email;
    QString responseStatus;
    bool optional = false;
    QString id;
    QByteArray unmodelled;

    static constexpr auto fields()
    {
        using A = AttendeeMembers;
        return std::tuple{
            readOnly<ScalarText>("displayName", &A::displayName),
            readOnly<ScalarText>("email", &A::email),
            readOnly<ScalarText>("responseStatus", &A::responseStatus),
            readOnly<LooseBool>("optional", &A::optional),
            readOnly<ScalarText>("id", &A::id),
            keep(&A::unmodelled),
        };
    }

    /// What the model keeps of the attendee. Only the service's own id is its uid: one made up
    /// here would go back to the service as the attendee's profile id.
    AttendeeKey key() const
    {
        Almanor::Attendee::PartStat status = Almanor::Attendee::NeedsAction;
        if (responseStatus == "tentative"_L1) {
            status = Almanor::Attendee::Tentative;
        } else if (responseStatus == "accepted"_L1) {
            status = Almanor::Attendee::Accepted;
        } else if (responseStatus == "declined"_L1) {
            status = Almanor::Attendee::Declined;
        }
        return AttendeeKey{displayName, email, id, status, optional};
    }
};

/// The "organizer" object; OrganizerOut writes the same members.
struct PersonMembers {
    QString displayName;
    QString email;
    QByteArray unmodelled;

    static constexpr auto fields()
    {
        using P = PersonMembers;
        return std::tuple{
            readOnly<ScalarText>("displayName", &P::displayName),
            readOnly<ScalarText>("email", &P::email),
            keep(&P::unmodelled),
        };
    }
};

/// One element of "reminders"/"overrides".
struct OverrideMembers {
    QString method;
    qint64 minutes = 0;

    static constexpr auto fields()
    {
        using O = OverrideMembers;
        return std::tuple{
            readOnly<ScalarText>("method", &O::method),
            readOnly<LooseInt>("minutes", &O::minutes),
        };
    }
};

/// The "reminders" object.
struct RemindersMembers {
    Flagged<bool> useDefault;
    QList<OverrideMembers> overrides;

    static constexpr auto fields()
    {
        using R = RemindersMembers;
        return std::tuple{
            readOnly<Present<LooseBool>>("useDefault", &R::useDefault),
            readOnly<NestedList<OverrideMembers>>("overrides", &R::overrides),
        };
    }
};

/// The custom properties (application "LIBVANTREL") that keep the extended properties an event
/// was read with, as compact JSON objects: an update sends them back. Private "categories" kept
/// there tell that the event's categories were read from the private ones (unless shared ones
/// are kept too: those win, as on reading).
inline const QByteArray extendedPrivateKey = QByteArrayLiteral("ExtendedPrivate");
inline const QByteArray extendedSharedKey = QByteArrayLiteral("ExtendedShared");
inline const QByteArray propertyApp = QByteArrayLiteral("LIBVANTREL");
/// The custom property that keeps the text of an event type the library has no value for
/// ("birthday"): while the event's type stays Default, a new event is written with it.
inline const QByteArray eventTypeTextKey = QByteArrayLiteral("EventTypeText");

/// The "eventType" text of @p event.
inline QString eventTypeText(const Vantrel2::Event &event)
{
    const Vantrel2::Event::EventType type = event.eventType();
    if (type == Vantrel2::Event::Default) {
        const QString kept = event.customProperty(propertyApp, eventTypeTextKey);
        if (!kept.isEmpty()) {
            return kept;
        }
    }
    return eventTypeToString(type);
}

/// The "extendedProperties" object: its "private" and "shared" objects as they were read.
struct ExtendedProperties {
    QJsonObject privateMembers;
    QJsonObject sharedMembers;

    static ExtendedProperties fromJSON(const QJsonObject &object)
    {
        return {object.value("private"_L1).toObject(), object.value("shared"_L1).toObject()};
    }
    static QList<ExtendedProperties> fromJSONArray(const QJsonArray &) { return {}; }
};

/// The text of a "categories" value: a number or a boolean as its text.
inline QString categoriesText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : value.toVariant().toString();
}

/// The categories of @p text, as the calendar model reads them from it (Incidence::setCategories()).
inline QStringList categoryList(const QString &text)
{
    QStringList list;
    for (const QString &part : text.split(u',')) {
        const QString category = part.trimmed();
        if (!category.isEmpty()) {
            list.append(category);
        }
    }
    return list;
}

/// Reads the "extendedProperties" object (any source).
struct ExtendedCodec {
    template<typename V>
    static void read(const V &value, ExtendedProperties &field)
    {
        field = ValueClassReader<ExtendedProperties, V>::read(value);
    }
};

/// Keeps @p members of a newly read event in the custom property @p key; nothing for none.
inline void keepExtended(Vantrel2::Event &event, const QByteArray &key, const QJsonObject &members)
{
    if (!members.isEmpty()) {
        event.setCustomProperty(propertyApp, key,
                                QString::fromUtf8(QJsonDocument(members).toJson(QJsonDocument::Compact)));
    }
}

/// The extended properties kept under @p key.
inline QJsonObject keptExtended(const Vantrel2::Event &event, const QByteArray &key)
{
    const QString text = event.customProperty(propertyApp, key);
    return text.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(text.toUtf8()).object();
}

/// Whether an RDATE or EXDATE line gives date-times: its value part holds a time.
inline bool hasTimes(const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    return colon >= 0 && line.indexOf(u'T', colon + 1, Qt::CaseInsensitive) > colon;
}

/// The rule text of an RRULE or EXRULE @p line whose property name is @p nameLength long: what
/// follows the name and its colon, or, after parameters, what follows their colon.
inline QString ruleText(const QString &line, qsizetype nameLength)
{
    if (line.size() > nameLength && line.at(nameLength) == u';') {
        const qsizetype colon = line.indexOf(u':', nameLength);
        return colon < 0 ? QString() : line.mid(colon + 1);
    }
    return line.mid(nameLength + 1);
}

/// A new rule read from the RRULE or EXRULE @p line, the whole line kept as its text.
inline Almanor::RecurrenceRule *readRule(Almanor::ICalFormat &format, const QString &line, bool exclusion)
{
    auto *rule = new Almanor::RecurrenceRule;
    format.fromString(rule, ruleText(line, exclusion ? 6 : 5));
    rule->setRRule(line);
    return rule;
}

/// What ICalFormat::toString() gives for @p rule after its property name.
inline QString ruleValue(Almanor::ICalFormat &format, Almanor::RecurrenceRule *rule)
{
    const QString text = format.toString(rule);
    return text.mid(text.indexOf(u':') + 1);
}

/// Whether an RDATE @p line holds a period, which the model keeps only the start of.
inline bool hasPeriods(const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    return colon >= 0 && line.indexOf(u'/', colon + 1) > colon;
}

/// The zone of @p event's times that name none of their own (floating RDATE and EXDATE values):
/// the zone of its start; none for an all-day event or one whose start names no zone either.
inline QTimeZone eventZone(const Vantrel2::Event &event)
{
    const QDateTime start = event.dtStart();
    return event.allDay() || start.timeSpec() == Qt::LocalTime ? QTimeZone() : start.timeZone();
}

/// Applies the lines of "recurrence" to @p event, whose start is read: RRULE and EXRULE lines
/// become rules (read from the text after the property name and its parameters, the whole line
/// kept as the rule's text), RDATE and EXDATE lines add to the extra and excluded dates (date
/// values) or date-times (values with a time of day, in their zone, else in the event's);
/// lines shorter than five characters and any others are skipped. The lines the model does not
/// give back as they were are kept beside it.
inline void applyRecurrence(Vantrel2::Event &event, const QStringList &lines)
{
    Almanor::Recurrence *recurrence = event.recurrence();
    const QTimeZone zone = eventZone(event);
    QStringList &kept = EventPrivate::get(event)->keptRecurrence;
    kept.clear();
    for (const QString &line : lines) {
        if (line.size() < 5) {
            continue;
        }
        Almanor::ICalFormat format;
        const bool exclusion = line.startsWith("EXRULE"_L1);
        if (exclusion || line.startsWith("RRULE"_L1)) {
            Almanor::RecurrenceRule *rule = readRule(format, line, exclusion);
            if (exclusion) {
                recurrence->addExRule(rule);
            } else {
                recurrence->addRRule(rule);
            }
            if (format.toString(rule) != line) {
                kept.append(line);
            }
        } else if (line.startsWith("EXDATE"_L1)) {
            // Each line adds: the service gives one line per exception as often as one for all.
            if (hasTimes(line)) {
                recurrence->setExDateTimes(recurrence->exDateTimes() + format.dateTimesFromString(line, zone));
            } else {
                recurrence->setExDates(recurrence->exDates() + format.datesFromString(line));
            }
        } else if (line.startsWith("RDATE"_L1)) {
            if (hasTimes(line)) {
                recurrence->setRDateTimes(recurrence->rDateTimes() + format.dateTimesFromString(line, zone));
                if (hasPeriods(line)) {
                    kept.append(line);
                }
            } else {
                recurrence->setRDates(recurrence->rDates() + format.datesFromString(line));
            }
        }
    }
}

/// The "RDATE" or "EXDATE" lines of @p dates (one VALUE=DATE line) and @p dateTimes (one line per
/// named zone, in the order the zones first appear, with the wall-clock times; other times as
/// UTC, and so is a time in the second run of an hour its zone repeats, which its wall clock
/// would read as the first). Invalid values are left out; no values, no line.
inline void appendDateLines(QStringList &lines, QLatin1StringView name, const QList<QDate> &dates,
                            const QList<QDateTime> &dateTimes)
{
    QStringList dateTexts;
    for (const QDate &date : dates) {
        if (date.isValid()) {
            dateTexts.append(date.toString(u"yyyyMMdd"_s));
        }
    }
    if (!dateTexts.isEmpty()) {
        lines.append(name + ";VALUE=DATE:"_L1 + dateTexts.join(u','));
    }
    QList<QByteArray> zones;
    QList<QStringList> values;
    for (const QDateTime &given : dateTimes) {
        const QDateTime dateTime = Almanor::writableTime(given);
        if (!dateTime.isValid()) {
            continue;
        }
        QByteArray zone;
        QString value;
        // Zones of a fixed offset ("UTC+01:00") have no name to give.
        if (dateTime.timeSpec() == Qt::TimeZone && dateTime.timeZone().isValid()
            && !dateTime.timeZone().id().startsWith("UTC")
            && Almanor::wallClockTime(dateTime.date(), dateTime.time(), dateTime.timeZone()) == dateTime) {
            zone = dateTime.timeZone().id();
            value = dateTime.toString(u"yyyyMMdd'T'HHmmss"_s);
        } else {
            value = dateTime.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
        }
        qsizetype index = zones.indexOf(zone);
        if (index < 0) {
            index = zones.size();
            zones.append(zone);
            values.append(QStringList());
        }
        values[index].append(value);
    }
    for (qsizetype i = 0; i < zones.size(); ++i) {
        const QString parameters = zones.at(i).isEmpty() ? QString() : ";TZID="_L1 + QString::fromLatin1(zones.at(i));
        lines.append(name + parameters + u':' + values.at(i).join(u','));
    }
}

/// The "recurrence" lines of @p event: its rules and exclusion rules as unfolded lines, then its
/// extra and its excluded dates. A line kept as it was read stands for the rule it was read as,
/// or for the extra date-times it was read as, while the event still has them unchanged.
inline QStringList recurrenceLines(const Vantrel2::Event &event)
{
    QStringList lines;
    Almanor::ICalFormat format;
    const Almanor::Recurrence *recurrence = event.recurrence();
    const QStringList &kept = EventPrivate::get(event)->keptRecurrence;
    QList<bool> used(kept.size(), false);
    for (const auto &rules : {recurrence->rRules(), recurrence->exRules()}) {
        for (Almanor::RecurrenceRule *rule : rules) {
            QString line = format.toString(rule).remove("\r\n"_L1);
            for (qsizetype i = 0; i < kept.size(); ++i) {
                if (used.at(i) || kept.at(i) != rule->rrule()) {
                    continue;
                }
                const std::unique_ptr<Almanor::RecurrenceRule> read(
                    readRule(format, kept.at(i), kept.at(i).startsWith("EXRULE"_L1)));
                if (ruleValue(format, read.get()) == ruleValue(format, rule)) {
                    used[i] = true;
                    line = kept.at(i);
                    break;
                }
            }
            lines.append(line);
        }
    }
    QList<QDateTime> rDateTimes = recurrence->rDateTimes();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (used.at(i) || !kept.at(i).startsWith("RDATE"_L1)) {
            continue;
        }
        const QList<QDateTime> values = format.dateTimesFromString(kept.at(i), eventZone(event));
        QList<QDateTime> rest = rDateTimes;
        const bool held = !values.isEmpty() && std::all_of(values.begin(), values.end(), [&rest](const QDateTime &value) {
            return rest.removeOne(value);
        });
        if (held) {
            lines.append(kept.at(i));
            rDateTimes = std::move(rest);
        }
    }
    appendDateLines(lines, "RDATE"_L1, recurrence->rDates(), rDateTimes);
    appendDateLines(lines, "EXDATE"_L1, recurrence->exDates(), recurrence->exDateTimes());
    return lines;
}

/// What the members of one written event depend on beyond the event itself.
struct WriteContext {
    EventPtr event;
    EventSerializeFlags flags;
    QStringList recurrence;
    /// Whether the event has recurrence lines: its timed dates then always name a zone.
    bool recurring = false;
};

/// A date object to write: "start", "end" or "originalStartTime".
struct DateOut {
    QDateTime dateTime;
    bool allDay = false;
    bool isEnd = false;
    bool present = true;
    /// The date was read without a zone (EventPrivate::zonelessDates).
    bool readZoneless = false;
    const WriteContext *writing = nullptr;

    /// The "timeZone" of the timed date @p time: the IANA name of its zone. A zone with no such
    /// name (a fixed offset, a made-up name) is left out, the date-time carrying its offset, and
    /// so is UTC for a date read without a zone while it is in none; an event that recurs needs a
    /// zone, and gets the "Etc" zone of a whole-hour offset, else UTC (the date-time is written in
    /// UTC).
    QString zoneName(const QDateTime &time) const
    {
        if (readZoneless && !writing->recurring && time.timeSpec() != Qt::TimeZone) {
            return {};
        }
        const QString name = QString::fromLatin1(time.timeZone().id());
        const QString zone = name.isEmpty() ? QString() : normalizeTimeZone(name, writing->event);
        if (!zone.isEmpty() || !writing->recurring) {
            return zone;
        }
        return fixedOffsetZone(time.offsetFromUtc());
    }

    /// A timed date without a time writes neither member: no time, no zone to give.
    static void write(QJsonObject &object, QLatin1StringView key, const DateOut &field)
    {
        if (!field.present) {
            return;
        }
        QJsonObject date;
        if (field.allDay) {
            // The service's end date is exclusive.
            const QDate day = field.dateTime.date();
            date.insert("date"_L1, (field.isEnd ? day.addDays(1) : day).toString(u"yyyy-MM-dd"_s));
        } else if (const QDateTime time = Almanor::writableTime(field.dateTime); time.isValid()) {
            date.insert("dateTime"_L1, Utils::rfc3339DateToString(time));
            const QString zone = field.zoneName(time);
            if (!zone.isEmpty()) {
                date.insert("timeZone"_L1, zone);
            }
        }
        object.insert(key, date);
    }
};

/// The attendees, as an array when there is at least one, each with the members it was read with
/// that the event does not model.
struct AttendeesOut {
    QList<Almanor::Attendee> attendees;
    QList<EventPrivate::AttendeeMembers> kept;

    /// The members kept for @p attendee: those of the same e-mail address (in either case), or,
    /// for an attendee without one, of the same identifier.
    const QByteArray *keptFor(const Almanor::Attendee &attendee) const
    {
        const QString email = attendee.email();
        for (const EventPrivate::AttendeeMembers &members : kept) {
            const bool same = email.isEmpty()
                ? members.email.isEmpty() && !members.id.isEmpty() && members.id == attendee.uid()
                : email.compare(members.email, Qt::CaseInsensitive) == 0;
            if (same) {
                return &members.unmodelled;
            }
        }
        return nullptr;
    }

    static void write(QJsonObject &object, QLatin1StringView key, const AttendeesOut &field)
    {
        if (field.attendees.isEmpty()) {
            return;
        }
        QJsonArray array;
        for (const Almanor::Attendee &attendee : field.attendees) {
            QJsonObject member{{"displayName"_L1, attendee.name()}};
            // An attendee known by its id alone has no address to send: an empty one is none.
            if (!attendee.email().isEmpty()) {
                member.insert("email"_L1, attendee.email());
            }
            QLatin1StringView status = "needsAction"_L1;
            switch (attendee.status()) {
            case Almanor::Attendee::Accepted:
                status = "accepted"_L1;
                break;
            case Almanor::Attendee::Declined:
                status = "declined"_L1;
                break;
            case Almanor::Attendee::Tentative:
                status = "tentative"_L1;
                break;
            default:
                break;
            }
            member.insert("responseStatus"_L1, status);
            if (attendee.role() == Almanor::Attendee::OptionalParticipant) {
                member.insert("optional"_L1, true);
            }
            if (!attendee.uid().isEmpty()) {
                member.insert("id"_L1, attendee.uid());
            }
            if (const QByteArray *kept = field.keptFor(attendee)) {
                addUnmodelled<AttendeeMembers>(member, *kept);
            }
            array.append(member);
        }
        object.insert(key, array);
    }
};

/// The organizer, written when set (an event with attendees and a non-empty organizer), with the
/// members it was read with that the event does not model while it is the organizer read.
struct OrganizerOut {
    Almanor::Person organizer;
    bool set = false;
    EventPrivate::OrganizerMembers kept;

    /// Whether @p kept were read with @p organizer: the same e-mail address (in either case), or,
    /// for an organizer without one, the same name.
    static bool keptFor(const EventPrivate::OrganizerMembers &kept, const Almanor::Person &organizer)
    {
        const QString email = organizer.email();
        return email.isEmpty() ? kept.email.isEmpty() && kept.name == organizer.name()
                               : email.compare(kept.email, Qt::CaseInsensitive) == 0;
    }

    static void write(QJsonObject &object, QLatin1StringView key, const OrganizerOut &field)
    {
        if (!field.set) {
            return;
        }
        QJsonObject member{{"displayName"_L1, field.organizer.fullName()}};
        if (!field.organizer.email().isEmpty()) {
            member.insert("email"_L1, field.organizer.email());
        }
        if (keptFor(field.kept, field.organizer)) {
            addUnmodelled<PersonMembers>(member, field.kept.unmodelled);
        }
        object.insert(key, member);
    }
};

/// The "reminders" object to write.
struct RemindersOut {
    bool useDefault = false;
    QList<QSharedPointer<Almanor::Alarm>> alarms;
    /// The event's start, which an alarm at a fixed time is counted back from.
    QDateTime start;
    /// Whether the object is left out: the event was read without one and has been given neither
    /// an alarm nor the calendar's defaults since.
    bool leftOut = false;

    /// The whole minutes before the start @p alarm goes off at (cut toward zero), or nothing when
    /// the service cannot hold them. An alarm at a fixed time counts from the start, so it needs
    /// a valid one.
    std::optional<int> minutesOf(const Almanor::Alarm &alarm) const
    {
        const QDateTime time = alarm.time();
        if (alarm.hasStartOffset() || !time.isValid()) {
            return reminderMinutes(alarm.startOffset());
        }
        if (!start.isValid()) {
            return std::nullopt;
        }
        const qint64 minutes = time.secsTo(start) / 60;
        return isReminderMinutes(minutes) && time <= start ? std::optional<int>(int(minutes)) : std::nullopt;
    }

    /// Every pop-up and e-mail alarm the service can hold (from the start to four weeks before
    /// it) is an override. An event on its calendar's defaults says so only while it has no such
    /// alarm: the service takes either the defaults or overrides, and an alarm added to an event
    /// on its defaults replaces them.
    static void write(QJsonObject &object, QLatin1StringView key, const RemindersOut &field)
    {
        if (field.leftOut) {
            return;
        }
        QJsonArray overrides;
        for (const auto &alarm : field.alarms) {
            QLatin1StringView method;
            if (alarm->type() == Almanor::Alarm::Display) {
                method = "popup"_L1;
            } else if (alarm->type() == Almanor::Alarm::Email) {
                method = "email"_L1;
            } else {
                continue;
            }
            const std::optional<int> minutes = field.minutesOf(*alarm);
            if (!minutes) {
                qCWarning(logCategory) << "Reminder left out: the service takes none after the start or more than"
                                       << maxReminderMinutes << "minutes before it";
                continue;
            }
            overrides.append(QJsonObject{{"method"_L1, method}, {"minutes"_L1, *minutes}});
        }
        if (field.useDefault && overrides.isEmpty()) {
            object.insert(key, QJsonObject{{"useDefault"_L1, true}});
            return;
        }
        object.insert(key, QJsonObject{{"useDefault"_L1, false}, {"overrides"_L1, overrides}});
    }
};

/// The "extendedProperties" object to write: the kept members, with the categories where they
/// were read from (the shared ones, when both had them, are the event's), else among the shared.
/// Categories as they were read go back in the very text they were read as; changed ones are
/// joined anew. An event without categories writes them nowhere.
struct ExtendedOut {
    QJsonObject privateMembers;
    QJsonObject sharedMembers;
    QStringList categories;

    static void write(QJsonObject &object, QLatin1StringView key, const ExtendedOut &field)
    {
        QJsonObject privateMembers = field.privateMembers;
        QJsonObject shared = field.sharedMembers;
        const bool inPrivate = privateMembers.contains("categories"_L1) && !shared.contains("categories"_L1);
        QJsonObject &members = inPrivate ? privateMembers : shared;
        const QJsonValue read = members.value("categories"_L1);
        if (read.isUndefined() || categoryList(categoriesText(read)) != field.categories) {
            if (field.categories.isEmpty()) {
                privateMembers.remove("categories"_L1);
                shared.remove("categories"_L1);
            } else {
                members.insert("categories"_L1, field.categories.join(u','));
            }
        }
        QJsonObject extended;
        if (!privateMembers.isEmpty()) {
            extended.insert("private"_L1, privateMembers);
        }
        if (!shared.isEmpty()) {
            extended.insert("shared"_L1, shared);
        }
        if (!extended.isEmpty()) {
            object.insert(key, extended);
        }
    }
};

/// A list of texts written as an array when not empty.
struct LinesOut {
    static void write(QJsonObject &object, QLatin1StringView key, const QStringList &lines)
    {
        if (!lines.isEmpty()) {
            object.insert(key, QJsonArray::fromStringList(lines));
        }
    }
};

/// The record the event table reads into (the new event and the context of its reply) or writes
/// from (the event and what its members depend on).
struct EventRecord {
    Vantrel2::Event &event;
    ReadContext *context = nullptr;
    const WriteContext *writing = nullptr;

    /// A field of the event behind the getter @p get and the setter @p set (member functions of
    /// the event or of its calendar-model base), read only or (@p Dir InOut) read and written.
    template<typename FieldCodec, auto get, auto set, unsigned Dir = In>
    static constexpr auto eventField(const char *key)
    {
        const auto getter = [](const EventRecord &r) { return std::invoke(get, std::as_const(r.event)); };
        const auto setter = [](EventRecord &r, auto &&value) {
            std::invoke(set, r.event, std::forward<decltype(value)>(value));
        };
        return Field<Dir, FieldCodec, AccessorAccess<decltype(getter), decltype(setter)>>{QLatin1StringView(key),
                                                                                          {getter, setter}};
    }

    /// The date object @p which of the written event.
    static DateOut dateOut(const EventRecord &r, const QDateTime &dateTime, bool isEnd, EventPrivate::ZonelessDate which)
    {
        const bool zoneless = EventPrivate::get(r.event)->zonelessDates & which;
        return DateOut{dateTime, r.event.allDay(), isEnd, true, zoneless, r.writing};
    }

    /// Notes that the event's date object @p which, just read as @p date, named no zone.
    static void markZoneless(EventRecord &r, const DateObject &date, EventPrivate::ZonelessDate which)
    {
        quint8 &zoneless = EventPrivate::get(r.event)->zonelessDates;
        zoneless = date.zoneless() ? zoneless | which : zoneless & ~which;
    }

    static constexpr auto fields()
    {
        using I = Almanor::Incidence;
        using R = EventRecord;
        return std::tuple{
            writeOnly<TextAlways>("kind", [](const R &) { return u"calendar#event"_s; }),
            // A new event has no identifier yet, but its type.
            writeOnly<Present<TextAlways>>(
                "id", [](const R &r) { return Flagged<QString>{r.event.id(), !r.writing->flags.testFlag(NoID)}; }),
            writeOnly<Present<TextAlways>>("eventType",
                                           [](const R &r) {
                                               return Flagged<QString>{eventTypeText(r.event),
                                                                       r.writing->flags.testFlag(NoID)};
                                           }),
            // The custom-property fields start from nothing: the codec sets the whole text, and
            // looking the property up first would only cost.
            readOnly<ScalarText>(
                "id", [](const R &) { return QString(); }, [](R &r, const QString &id) { r.event.setId(id); }),
            readOnly<ScalarText>(
                "hangoutLink", [](const R &) { return QString(); },
                [](R &r, const QString &link) { r.event.setHangoutLink(link); }),
            eventField<ScalarTextAlways, &Almanor::IncidenceBase::uid, &Almanor::IncidenceBase::setUid, InOut>(
                "iCalUID"),
            eventField<ScalarText, &Vantrel2::Object::etag, &Vantrel2::Object::setEtag>("etag"),
            field<StatusText>(
                "status", [](const R &r) { return r.event.status(); },
                [](R &r, I::Status status) {
                    r.event.setStatus(status);
                    if (status == I::StatusCanceled) {
                        r.event.setDeleted(true);
                    }
                }),
            eventField<Rfc3339, &I::created, &I::setCreated>("created"),
            readOnly<Rfc3339>(
                "updated", [](const R &r) { return r.event.lastModified(); },
                [](R &r, const QDateTime &updated) { r.event.setLastModified(updated); }),
            eventField<ScalarTextAlways, &I::summary, &I::setSummary, InOut>("summary"),
            eventField<ScalarTextAlways, &I::description, &I::setDescription, InOut>("description"),
            eventField<ScalarTextAlways, &I::location, &I::setLocation, InOut>("location"),
            readOnly<DateObject>(
                "start", [](const R &r) { return DateObject::in(*r.context); },
                [](R &r, const DateObject &start) {
                    const auto [dateTime, allDay] = start.resolve(false);
                    r.event.setDtStart(dateTime);
                    r.event.setAllDay(allDay);
                    markZoneless(r, start, EventPrivate::ZonelessStart);
                }),
            readOnly<DateObject>(
                "end", [](const R &r) { return DateObject::in(*r.context); },
                [](R &r, const DateObject &end) {
                    r.event.setDtEnd(end.resolve(true).first);
                    markZoneless(r, end, EventPrivate::ZonelessEnd);
                }),
            readOnly<DateObject>(
                "originalStartTime", [](const R &r) { return DateObject::in(*r.context); },
                [](R &r, const DateObject &original) {
                    if (original.present) {
                        r.event.setRecurrenceId(original.resolve(false).first);
                        markZoneless(r, original, EventPrivate::ZonelessOriginalStart);
                    }
                }),
            writeOnly<DateOut>("start",
                               [](const R &r) { return dateOut(r, r.event.dtStart(), false, EventPrivate::ZonelessStart); }),
            // An event without an end ends as iCalendar reads it: at its start when timed, at the
            // end of its day when all-day. The service takes no empty end.
            writeOnly<DateOut>("end",
                               [](const R &r) {
                                   return r.event.hasEndDate() ? dateOut(r, r.event.dtEnd(), true, EventPrivate::ZonelessEnd)
                                                               : dateOut(r, r.event.dtStart(), true, EventPrivate::ZonelessStart);
                               }),
            writeOnly<DateOut>("originalStartTime",
                               [](const R &r) {
                                   DateOut date =
                                       dateOut(r, r.event.recurrenceId(), false, EventPrivate::ZonelessOriginalStart);
                                   date.present = r.event.hasRecurrenceId();
                                   return date;
                               }),
            field<TransparencyText>(
                "transparency", [](const R &r) { return r.event.transparency(); },
                [](R &r, Almanor::Event::Transparency transparency) { r.event.setTransparency(transparency); }),
            readOnly<NestedList<AttendeeMembers>>(
                "attendees", [](const R &) { return QList<AttendeeMembers>(); },
                [](R &r, const QList<AttendeeMembers> &attendees) {
                    QList<EventPrivate::AttendeeMembers> &kept = EventPrivate::get(r.event)->attendeeMembers;
                    kept.clear();
                    for (const AttendeeMembers &attendee : attendees) {
                        r.event.addAttendee(r.context->attendee(attendee.key()), true);
                        if (!attendee.unmodelled.isEmpty()) {
                            kept.append({attendee.email, attendee.id, r.context->keptText(attendee.unmodelled)});
                        }
                    }
                }),
            writeOnly<AttendeesOut>("attendees",
                                    [](const R &r) {
                                        return AttendeesOut{r.event.attendees(),
                                                            EventPrivate::get(r.event)->attendeeMembers};
                                    }),
            writeOnly<OrganizerOut>("organizer",
                                    [](const R &r) {
                                        const Almanor::Person organizer = r.event.organizer();
                                        return OrganizerOut{organizer,
                                                            r.event.attendeeCount() > 0 && !organizer.isEmpty(),
                                                            EventPrivate::get(r.event)->organizerMembers};
                                    }),
            readOnly<Nested<PersonMembers>>(
                "organizer", [](const R &) { return PersonMembers(); },
                [](R &r, const PersonMembers &organizer) {
                    // An organizer counts only for an event with attendees.
                    EventPrivate::OrganizerMembers &kept = EventPrivate::get(r.event)->organizerMembers;
                    kept = {};
                    if (r.event.attendeeCount() > 0) {
                        r.event.setOrganizer(r.context->person(organizer.displayName, organizer.email));
                        if (!organizer.unmodelled.isEmpty()) {
                            kept = {organizer.email, organizer.displayName, r.context->keptText(organizer.unmodelled)};
                        }
                    }
                }),
            readOnly<TextList>(
                "recurrence", [](const R &) { return QStringList(); },
                [](R &r, const QStringList &lines) { applyRecurrence(r.event, lines); }),
            writeOnly<LinesOut>("recurrence", [](const R &r) { return r.writing->recurrence; }),
            writeOnly<RemindersOut>("reminders",
                                    [](const R &r) {
                                        const QList<QSharedPointer<Almanor::Alarm>> alarms = r.event.alarms();
                                        const bool leftOut = EventPrivate::get(r.event)->readWithoutReminders
                                            && alarms.isEmpty() && !r.event.useDefaultReminders();
                                        return RemindersOut{r.event.useDefaultReminders(), alarms, Almanor::writableTime(r.event.dtStart()),
                                                            leftOut};
                                    }),
            readOnly<Present<Nested<RemindersMembers>>>(
                "reminders", [](const R &) { return Flagged<RemindersMembers>(); },
                [](R &r, const Flagged<RemindersMembers> &read) {
                    EventPrivate::get(r.event)->readWithoutReminders = !read.set;
                    const RemindersMembers &reminders = read.value;
                    r.event.setUseDefaultReminders(reminders.useDefault.set && reminders.useDefault.value);
                    for (const OverrideMembers &reminder : reminders.overrides) {
                        Almanor::Alarm::Type type;
                        if (reminder.method == "popup"_L1) {
                            type = Almanor::Alarm::Display;
                        } else if (reminder.method == "email"_L1) {
                            type = Almanor::Alarm::Email;
                        } else {
                            continue;
                        }
                        // No time of its own: the start offset decides when it goes off.
                        auto alarm = QSharedPointer<Almanor::Alarm>::create(&r.event);
                        alarm->setType(type);
                        alarm->setStartOffset(reminderOffset(reminder.minutes));
                        alarm->setEnabled(true);
                        r.event.addAlarm(alarm);
                    }
                }),
            readOnly<ExtendedCodec>(
                "extendedProperties", [](const R &) { return ExtendedProperties(); },
                [](R &r, const ExtendedProperties &extended) {
                    // Shared after private: a shared value wins.
                    for (const QJsonObject *members : {&extended.privateMembers, &extended.sharedMembers}) {
                        const QJsonValue categories = members->value("categories"_L1);
                        if (!categories.isUndefined()) {
                            r.event.setCategories(categoriesText(categories));
                        }
                    }
                    keepExtended(r.event, extendedPrivateKey, extended.privateMembers);
                    // Shared categories are where a written event's go anyway; they need keeping
                    // only beside private ones, to tell which of the two are the event's, or
                    // when their text is not the one the event's categories are written as.
                    QJsonObject shared = extended.sharedMembers;
                    const QJsonValue sharedCategories = shared.value("categories"_L1);
                    if (!extended.privateMembers.contains("categories"_L1) && sharedCategories.isString()
                        && sharedCategories.toString() == r.event.categoriesStr()) {
                        shared.remove("categories"_L1);
                    }
                    keepExtended(r.event, extendedSharedKey, shared);
                }),
            writeOnly<ExtendedOut>("extendedProperties",
                                   [](const R &r) {
                                       return ExtendedOut{keptExtended(r.event, extendedPrivateKey),
                                                          keptExtended(r.event, extendedSharedKey),
                                                          r.event.categories()};
                                   }),
            readOnly<ScalarText>(
                "eventType", [](const R &) { return QString(); },
                [](R &r, const QString &type) {
                    const Vantrel2::Event::EventType value =
                        type.isEmpty() ? Vantrel2::Event::Default : eventTypeFromString(type);
                    r.event.setEventType(value);
                    if (value == Vantrel2::Event::Default && !type.isEmpty()
                        && type.compare("default"_L1, Qt::CaseInsensitive) != 0) {
                        r.event.setCustomProperty(propertyApp, eventTypeTextKey, type);
                    }
                }),
            keep([](const R &r) { return EventPrivate::get(r.event)->unmodelled; },
                 [](R &r, QByteArray text) { EventPrivate::get(r.event)->unmodelled = std::move(text); }),
        };
    }

    /// The members kept for the attendees and the organizer, which the table reads into the
    /// model and keeps beside it (forEachKeptText()).
    template<typename Self, typename Function>
    static void keptTextsBeside(Self &record, Function &function)
    {
        if constexpr (std::is_const_v<Self>) {
            const EventPrivate *d = EventPrivate::get(std::as_const(record.event));
            for (const EventPrivate::AttendeeMembers &attendee : d->attendeeMembers) {
                function(attendee.unmodelled);
            }
            function(d->organizerMembers.unmodelled);
        } else {
            EventPrivate *d = EventPrivate::get(record.event);
            for (EventPrivate::AttendeeMembers &attendee : d->attendeeMembers) {
                function(attendee.unmodelled);
            }
            function(d->organizerMembers.unmodelled);
        }
    }
};

/// A new event read from the event object @p object of the source @p S.
template<typename S>
QSharedPointer<Vantrel2::Event> readEvent(const typename S::Object &object, ReadContext &context)
{
    auto event = QSharedPointer<Vantrel2::Event>::create();
    EventRecord record{*event, &context};
    // Every row read is applied, to an empty object too: its absent members give the row's default.
    readFieldsFrom<S>(record, object);
    keepNumberTexts(record, context.numbers);
    return event;
}

/// The event of an event resource; null when its "kind" is not "calendar#event". @p numbers are
/// the texts of the reply's numbers that @p object does not hold exactly (NumberTexts).
template<typename S>
ObjectPtr readEventResource(const typename S::Object &object, const NumberTexts &numbers = {})
{
    if (!hasKind<S>(object, "calendar#event"_L1)) {
        return {};
    }
    ReadContext context;
    context.numbers = numbers;
    return readEvent<S>(object, context);
}

/// The events of an event-list page, or nothing when @p page is not one ("kind"
/// "calendar#events"); @p feedData is then left as it is. @p nextPage, when set, is called with
/// the page's token before the events are read; @p numbers as for readEventResource().
template<typename S>
std::optional<ObjectsList> readEventPage(const typename S::Object &page, FeedData &feedData,
                                         const NextPageToken &nextPage = {}, const NumberTexts &numbers = {})
{
    if (!hasKind<S>(page, "calendar#events"_L1)) {
        return std::nullopt;
    }
    std::optional<QString> token;
    const auto nextPageToken = S::member(page, "nextPageToken"_L1);
    if (!S::isUndefined(nextPageToken)) {
        token = S::scalarText(nextPageToken);
        feedData.continuationUrl = Paging::withPageToken(feedData.sourceUrl, *token);
    }
    ReadContext context;
    context.numbers = numbers;
    const auto timeZone = S::member(page, "timeZone"_L1);
    if (!S::isUndefined(timeZone)) {
        context.defaultZone = S::scalarText(timeZone);
    }
    const auto nextSyncToken = S::member(page, "nextSyncToken"_L1);
    if (!S::isUndefined(nextSyncToken)) {
        feedData.newSyncToken = S::scalarText(nextSyncToken);
    }
    if (nextPage) {
        nextPage(token);
    }
    ObjectsList events;
    S::forEachElement(S::member(page, "items"_L1), [&](const auto &item) {
        events.append(readEvent<S>(S::toObject(item), context));
    });
    return events;
}

/// The JSON object of @p event by the table's written members, given to @p write with the
/// event's record.
template<typename Write>
auto writeEventWith(const EventPtr &event, EventSerializeFlags flags, Write &&write)
{
    WriteContext writing{event, flags, recurrenceLines(*event)};
    writing.recurring = !writing.recurrence.isEmpty();
    const EventRecord record{*event, nullptr, &writing};
    return write(record, writeRecord(record));
}

/// The JSON object of @p event by the table's written members.
inline QJsonObject writeEvent(const EventPtr &event, EventSerializeFlags flags)
{
    return writeEventWith(event, flags, [](const EventRecord &, QJsonObject object) { return object; });
}

/// The JSON object of @p event as compact text, its kept members as they were read
/// (writeJsonText()).
inline QByteArray writeEventText(const EventPtr &event, EventSerializeFlags flags)
{
    return writeEventWith(event, flags,
                          [](const EventRecord &record, const QJsonObject &object) { return writeJsonText(record, object); });
}

} // namespace EventJson
} // namespace Vantrel2::CalendarService
