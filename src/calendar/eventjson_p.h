// Reading the Calendar API's event resources and event-list pages, on the core's JSON field engine.
//
// The event's members are one table (EventRecord::fields()) whose accessors reach the event and
// its calendar-model base; the conversion rules of the service's JSON are the codecs below. Every
// codec reads through JsonSource<V>, so the same table reads Qt's JSON values and those of the
// faster parser alike (eventjson.cpp instantiates both).
#pragma once

#include "calendar/calendarservice.h"
#include "calendar/event.h"
#include "core/debug.h"
#include "core/utils.h"
#include "jsonfields_p.h"

#include <almanor/icalformat.h>
#include <almanor/recurrence.h>
#include <almanor/recurrencerule.h>

#include <QHash>
#include <QTimeZone>
#include <QUrlQuery>

#include <optional>

namespace Vantrel2::CalendarService {

/// Adds @p value under @p key, percent-encoded first: QUrlQuery itself would leave a '+' (which
/// the service reads as a space) and take "%41" for an encoded 'A'.
VANTRELCALENDAR_EXPORT void addQueryValue(QUrlQuery &query, const QString &key, const QString &value);

namespace EventJson {

using namespace JsonFields;
using namespace Qt::Literals::StringLiterals;

/// What the events of one reply share while they are read: the page's default time zone and the
/// zones looked up so far (a QTimeZone is costly to make).
class ReadContext
{
public:
    explicit ReadContext(const QString &zoneName = {})
        : defaultZone(zoneName)
    {
    }

    /// The zone of the IANA name @p name; invalid when Qt does not know it.
    const QTimeZone &zone(const QString &name)
    {
        auto it = zones.find(name);
        if (it == zones.end()) {
            // The names come from the reply: a page of made-up names must not grow it forever.
            if (zones.size() >= 64) {
                zones.clear();
            }
            it = zones.insert(name, QTimeZone(name.toUtf8()));
        }
        return *it;
    }

    QString defaultZone;

private:
    QHash<QString, QTimeZone> zones;
};

/// The time stamp of an RFC 3339 text, as Utils::rfc3339DateFromString() reads it. The form the
/// service writes ("2024-05-08T10:00:00Z", "2024-05-08T10:00:00.000+02:00") is read directly;
/// anything else goes to Utils::rfc3339DateFromString().
inline QDateTime readRfc3339(const QString &text)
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
            return offset == 0 ? QDateTime(date, time, Qt::UTC) : QDateTime(date, time, Qt::OffsetFromUTC, offset);
        }
    }
    return Utils::rfc3339DateFromString(text);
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
};

/// "transparent" (exactly) is transparent; anything else opaque.
struct TransparencyText {
    template<typename V>
    static void read(const V &value, Almanor::Event::Transparency &field)
    {
        static constexpr QLatin1StringView texts[] = {"transparent"_L1};
        field = JsonSource<V>::indexOf(value, texts, 0) == 0 ? Almanor::Event::Transparent : Almanor::Event::Opaque;
    }
};

/// A whole number, also given as text ("10"); anything else 0.
struct LooseInt {
    template<typename V>
    static void read(const V &value, int &field)
    {
        field = JsonSource<V>::scalarText(value).toInt();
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

/// A member kept with its presence: whether the object had it, whatever its value.
template<typename Codec>
struct Present {
    template<typename V, typename T>
    static void read(const V &value, Flagged<T> &field)
    {
        Codec::read(value, field.value);
        field.set = !JsonSource<V>::isUndefined(value);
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
        QDateTime dateTime = readRfc3339(members.dateTime.value);
        if (members.timeZone.set) {
            const QTimeZone &zone = context->zone(members.timeZone.value);
            if (zone.isValid()) {
                dateTime = dateTime.toTimeZone(zone);
            } else {
                qCWarning(logCategory).noquote() << "Invalid timezone" << members.timeZone.value;
            }
        } else if (!context->defaultZone.isEmpty()) {
            const QTimeZone &zone = context->zone(context->defaultZone);
            if (zone.isValid()) {
                dateTime.setTimeZone(zone);
            } else {
                qCWarning(logCategory).noquote() << "Invalid timezone" << context->defaultZone;
            }
        }
        return {dateTime, false};
    }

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

/// One element of "attendees".
struct AttendeeMembers {
    QString displayName;
    QString email;
    QString responseStatus;
    bool optional = false;
    QString id;

    static constexpr auto fields()
    {
        using A = AttendeeMembers;
        return std::tuple{
            readOnly<ScalarText>("displayName", &A::displayName),
            readOnly<ScalarText>("email", &A::email),
            readOnly<ScalarText>("responseStatus", &A::responseStatus),
            readOnly<LooseBool>("optional", &A::optional),
            readOnly<ScalarText>("id", &A::id),
        };
    }

    Almanor::Attendee toAttendee() const
    {
        Almanor::Attendee attendee(displayName, email, false, Almanor::Attendee::NoStatus,
                                   Almanor::Attendee::RequiredParticipant, QString());
        Almanor::Attendee::PartStat status = Almanor::Attendee::NeedsAction;
        if (responseStatus == "tentative"_L1) {
            status = Almanor::Attendee::Tentative;
        } else if (responseStatus == "accepted"_L1) {
            status = Almanor::Attendee::Accepted;
        } else if (responseStatus == "declined"_L1) {
            status = Almanor::Attendee::Declined;
        }
        attendee.setStatus(status);
        if (optional) {
            attendee.setRole(Almanor::Attendee::OptionalParticipant);
        }
        // Without an id the e-mail address identifies the attendee, the same one every time.
        attendee.setUid(!id.isEmpty() ? id : QString::number(qHash(email, 0)));
        return attendee;
    }
};

/// The "organizer" object.
struct PersonMembers {
    QString displayName;
    QString email;

    static constexpr auto fields()
    {
        using P = PersonMembers;
        return std::tuple{
            readOnly<ScalarText>("displayName", &P::displayName),
            readOnly<ScalarText>("email", &P::email),
        };
    }
};

/// One element of "reminders"/"overrides".
struct OverrideMembers {
    QString method;
    int minutes = 0;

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

/// The "private" or "shared" object of "extendedProperties": its "categories" member.
struct CategoriesMembers {
    Flagged<QString> categories;

    static constexpr auto fields()
    {
        return std::tuple{readOnly<Present<ScalarText>>("categories", &CategoriesMembers::categories)};
    }
};

/// The "extendedProperties" object.
struct ExtendedMembers {
    CategoriesMembers privateProperties;
    CategoriesMembers sharedProperties;

    static constexpr auto fields()
    {
        using E = ExtendedMembers;
        return std::tuple{
            readOnly<Nested<CategoriesMembers>>("private", &E::privateProperties),
            readOnly<Nested<CategoriesMembers>>("shared", &E::sharedProperties),
        };
    }
};

/// Applies the lines of "recurrence" to @p event: RRULE and EXRULE lines become rules (read from
/// the text after the property name and the one character after it, the whole line kept as the
/// rule's text), RDATE and EXDATE lines replace the extra and excluded dates; lines shorter than
/// five characters and any others are skipped.
inline void applyRecurrence(Vantrel2::Event &event, const QStringList &lines)
{
    Almanor::Recurrence *recurrence = event.recurrence();
    for (const QString &line : lines) {
        if (line.size() < 5) {
            continue;
        }
        Almanor::ICalFormat format;
        if (line.startsWith("RRULE"_L1)) {
            auto *rule = new Almanor::RecurrenceRule;
            format.fromString(rule, line.mid(6));
            rule->setRRule(line);
            recurrence->addRRule(rule);
        } else if (line.startsWith("EXRULE"_L1)) {
            auto *rule = new Almanor::RecurrenceRule;
            format.fromString(rule, line.mid(7));
            rule->setRRule(line);
            recurrence->addExRule(rule);
        } else if (line.startsWith("EXDATE"_L1)) {
            recurrence->setExDates(format.datesFromString(line));
        } else if (line.startsWith("RDATE"_L1)) {
            recurrence->setRDates(format.datesFromString(line));
        }
    }
}

/// The record the event table reads into: the new event and the context of its reply.
struct EventRecord {
    Vantrel2::Event &event;
    ReadContext &context;

    /// A field of the event behind the getter @p get and the setter @p set (member functions of
    /// the event or of its calendar-model base).
    template<typename FieldCodec, auto get, auto set>
    static constexpr auto eventField(const char *key)
    {
        return readOnly<FieldCodec>(
            key, [](const EventRecord &r) { return std::invoke(get, std::as_const(r.event)); },
            [](EventRecord &r, auto &&value) { std::invoke(set, r.event, std::forward<decltype(value)>(value)); });
    }

    static constexpr auto fields()
    {
        using I = Almanor::Incidence;
        using R = EventRecord;
        return std::tuple{
            // The custom-property fields start from nothing: the codec sets the whole text, and
            // looking the property up first would only cost.
            readOnly<ScalarText>(
                "id", [](const R &) { return QString(); }, [](R &r, const QString &id) { r.event.setId(id); }),
            readOnly<ScalarText>(
                "hangoutLink", [](const R &) { return QString(); },
                [](R &r, const QString &link) { r.event.setHangoutLink(link); }),
            eventField<ScalarText, &Almanor::IncidenceBase::uid, &Almanor::IncidenceBase::setUid>("iCalUID"),
            eventField<ScalarText, &Vantrel2::Object::etag, &Vantrel2::Object::setEtag>("etag"),
            readOnly<StatusText>(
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
            eventField<ScalarText, &I::summary, &I::setSummary>("summary"),
            eventField<ScalarText, &I::description, &I::setDescription>("description"),
            eventField<ScalarText, &I::location, &I::setLocation>("location"),
            readOnly<DateObject>(
                "start", [](const R &r) { return DateObject::in(r.context); },
                [](R &r, const DateObject &start) {
                    const auto [dateTime, allDay] = start.resolve(false);
                    r.event.setDtStart(dateTime);
                    r.event.setAllDay(allDay);
                }),
            readOnly<DateObject>(
                "end", [](const R &r) { return DateObject::in(r.context); },
                [](R &r, const DateObject &end) { r.event.setDtEnd(end.resolve(true).first); }),
            readOnly<DateObject>(
                "originalStartTime", [](const R &r) { return DateObject::in(r.context); },
                [](R &r, const DateObject &original) {
                    if (original.present) {
                        r.event.setRecurrenceId(original.resolve(false).first);
                    }
                }),
            readOnly<TransparencyText>(
                "transparency", [](const R &r) { return r.event.transparency(); },
                [](R &r, Almanor::Event::Transparency transparency) { r.event.setTransparency(transparency); }),
            readOnly<NestedList<AttendeeMembers>>(
                "attendees", [](const R &) { return QList<AttendeeMembers>(); },
                [](R &r, const QList<AttendeeMembers> &attendees) {
                    for (const AttendeeMembers &attendee : attendees) {
                        r.event.addAttendee(attendee.toAttendee(), true);
                    }
                }),
            readOnly<Nested<PersonMembers>>(
                "organizer", [](const R &) { return PersonMembers(); },
                [](R &r, const PersonMembers &organizer) {
                    // An organizer counts only for an event with attendees.
                    if (r.event.attendeeCount() > 0) {
                        Almanor::Person person;
                        person.setName(organizer.displayName);
                        person.setEmail(organizer.email);
                        r.event.setOrganizer(person);
                    }
                }),
            readOnly<TextList>(
                "recurrence", [](const R &) { return QStringList(); },
                [](R &r, const QStringList &lines) { applyRecurrence(r.event, lines); }),
            readOnly<Nested<RemindersMembers>>(
                "reminders", [](const R &) { return RemindersMembers(); },
                [](R &r, const RemindersMembers &reminders) {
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
                        auto alarm = QSharedPointer<Almanor::Alarm>::create(&r.event);
                        alarm->setTime(r.event.dtStart());
                        alarm->setType(type);
                        alarm->setStartOffset(Almanor::Duration(reminder.minutes * -60, Almanor::Duration::Seconds));
                        alarm->setEnabled(true);
                        r.event.addAlarm(alarm);
                    }
                }),
            readOnly<Nested<ExtendedMembers>>(
                "extendedProperties", [](const R &) { return ExtendedMembers(); },
                [](R &r, const ExtendedMembers &extended) {
                    // Shared after private: a shared value wins.
                    for (const auto *properties : {&extended.privateProperties, &extended.sharedProperties}) {
                        if (properties->categories.set) {
                            r.event.setCategories(properties->categories.value);
                        }
                    }
                }),
            readOnly<ScalarText>(
                "eventType", [](const R &) { return QString(); },
                [](R &r, const QString &type) {
                    r.event.setEventType(type.isEmpty() ? Vantrel2::Event::Default : eventTypeFromString(type));
                }),
        };
    }
};

/// A new event read from the event object @p object of the source @p S.
template<typename S>
QSharedPointer<Vantrel2::Event> readEvent(const typename S::Object &object, ReadContext &context)
{
    auto event = QSharedPointer<Vantrel2::Event>::create();
    EventRecord record{*event, context};
    // Every row is applied, to an empty object too: its absent members give the row's default.
    std::apply(
        [&](const auto &...entries) {
            (readField(entries, record, S::member(object, entries.key)), ...);
        },
        EventRecord::fields());
    return event;
}

/// Whether @p object's "kind" is @p kind.
template<typename S>
bool hasKind(const typename S::Object &object, QLatin1StringView kind)
{
    const QLatin1StringView kinds[] = {kind};
    return S::indexOf(S::member(object, "kind"_L1), kinds, 0) == 0;
}

/// The event of an event resource; null when its "kind" is not "calendar#event".
template<typename S>
ObjectPtr readEventResource(const typename S::Object &object)
{
    if (!hasKind<S>(object, "calendar#event"_L1)) {
        return {};
    }
    ReadContext context;
    return readEvent<S>(object, context);
}

/// The events of an event-list page, or nothing when @p page is not one ("kind"
/// "calendar#events"); @p feedData is then left as it is.
template<typename S>
std::optional<ObjectsList> readEventPage(const typename S::Object &page, FeedData &feedData)
{
    if (!hasKind<S>(page, "calendar#events"_L1)) {
        return std::nullopt;
    }
    const auto nextPageToken = S::member(page, "nextPageToken"_L1);
    if (!S::isUndefined(nextPageToken)) {
        QUrl url = feedData.sourceUrl;
        QUrlQuery query(url);
        query.removeAllQueryItems(u"pageToken"_s);
        addQueryValue(query, u"pageToken"_s, S::scalarText(nextPageToken));
        url.setQuery(query);
        feedData.continuationUrl = url;
    }
    ReadContext context;
    const auto timeZone = S::member(page, "timeZone"_L1);
    if (!S::isUndefined(timeZone)) {
        context.defaultZone = S::scalarText(timeZone);
    }
    const auto nextSyncToken = S::member(page, "nextSyncToken"_L1);
    if (!S::isUndefined(nextSyncToken)) {
        feedData.newSyncToken = S::scalarText(nextSyncToken);
    }
    ObjectsList events;
    S::forEachElement(S::member(page, "items"_L1), [&](const auto &item) {
        events.append(readEvent<S>(S::toObject(item), context));
    });
    return events;
}

/// The readers of one reply's bytes. Qt's parser is the reference; the faster one is what the
/// service uses. Both give the same events.
enum class Parser {
    Qt,
    Fast,
};

/// The event of a single event reply; null for malformed JSON (with a warning) or another kind.
VANTRELCALENDAR_EXPORT ObjectPtr parseEvent(const QByteArray &jsonData, Parser parser = Parser::Fast);
/// The events of one page; nothing for malformed JSON or a reply that is not an event list.
VANTRELCALENDAR_EXPORT std::optional<ObjectsList> parseEventPage(const QByteArray &jsonFeed, FeedData &feedData,
                                                                 Parser parser = Parser::Fast);

} // namespace EventJson
} // namespace Vantrel2::CalendarService
