// The record of a calendar on the core's JSON field engine: a calendar resource or a calendar-list
// entry as the service gives them, and the body that creates or updates a calendar.
#pragma once

#include <vantrel/calendar/calendar.h>
#include "reminder_p.h"

#include <jsoncodecs_p.h>
#include <jsonfields_p.h>

#include <QByteArray>
#include <QColor>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QUrl>

#include <tuple>

namespace Vantrel2 {

namespace CalendarJson {

/// The calendar's identifier: its text (ScalarText) percent-decoded; written as it is, when not
/// empty.
struct Identifier : JsonFields::ScalarText {
    template<typename V>
    static void read(const V &value, QString &field)
    {
        field = QUrl::fromPercentEncoding(JsonFields::JsonSource<V>::scalarText(value).toUtf8());
    }
};

/// A colour given as its text ("#9fe1e7"); anything else an invalid colour.
struct ColorText {
    template<typename V>
    static void read(const V &value, QColor &field)
    {
        field = QColor::fromString(JsonFields::JsonSource<V>::scalarText(value));
    }
};

/// The account's role: a writer or an owner may change the calendar's events.
struct EditableRole {
    template<typename V>
    static void read(const V &value, bool &field)
    {
        static constexpr QLatin1StringView texts[] = {QLatin1StringView("writer"), QLatin1StringView("owner")};
        field = JsonFields::JsonSource<V>::indexOf(value, texts, 0) >= 0;
    }
};

/// Every element of the array adds one reminder, read by the reminder's table (an element that
/// is not an object gives an Invalid reminder at the start).
struct Reminders {
    template<typename V>
    static void read(const V &value, QList<ReminderPtr> &field)
    {
        using S = JsonFields::JsonSource<V>;
        field.clear();
        S::forEachElement(value, [&field](const auto &element) {
            auto reminder = ReminderPtr::create();
            JsonFields::readFieldsFrom<S>(*ReminderPrivate::get(*reminder), S::toObject(element));
            field.append(reminder);
        });
    }
};

} // namespace CalendarJson

class CalendarPrivate
{
public:
    explicit CalendarPrivate(Calendar *calendar)
        : q_ptr(calendar)
    {
    }

    Calendar *q_ptr;
    QString uid;
    QString title;
    QString details;
    QString timezone;
    QString location;
    bool editable = false;
    QColor backgroundColor;
    QColor foregroundColor;
    QList<ReminderPtr> defaultReminders;
    /// The members of the calendar's JSON that it does not model; an update sends them back.
    QByteArray unmodelled;

    static constexpr auto fields()
    {
        using namespace JsonFields;
        using namespace CalendarJson;
        using P = CalendarPrivate;
        return std::tuple{
            field<Identifier>("id", &P::uid),
            readOnly<ScalarText>(
                "etag", [](const P &) { return QString(); }, [](P &d, const QString &etag) { d.q_ptr->setEtag(etag); }),
            field<ScalarTextAlways>("summary", &P::title),
            field<ScalarTextAlways>("description", &P::details),
            field<ScalarTextAlways>("location", &P::location),
            field<ScalarText>("timeZone", &P::timezone),
            readOnly<ColorText>("backgroundColor", &P::backgroundColor),
            readOnly<ColorText>("foregroundColor", &P::foregroundColor),
            readOnly<EditableRole>("accessRole", &P::editable),
            readOnly<Reminders>("defaultReminders", &P::defaultReminders),
            // A calendar-list entry's own members (how the account shows the calendar), which a
            // calendar's update does not take, and the kind: none of them is kept.
            skip("kind"),
            skip("colorId"),
            skip("deleted"),
            skip("hidden"),
            skip("notificationSettings"),
            skip("primary"),
            skip("selected"),
            skip("summaryOverride"),
            keep(&P::unmodelled),
        };
    }

    static CalendarPrivate *get(Calendar &calendar) { return calendar.d_func(); }
    static const CalendarPrivate *get(const Calendar &calendar) { return calendar.d_func(); }
};

} // namespace Vantrel2
