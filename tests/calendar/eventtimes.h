// What the calendar tests build event times from.
#pragma once

#include <QJsonObject>
#include <QString>

/// An event's time as the service gives it: {"dateTime": @p dateTime}, with "timeZone" @p zone
/// when one is given.
inline QJsonObject eventTime(const char *dateTime, const char *zone = nullptr)
{
    QJsonObject object{{QLatin1String("dateTime"), QString::fromLatin1(dateTime)}};
    if (zone) {
        object.insert(QLatin1String("timeZone"), QString::fromLatin1(zone));
    }
    return object;
}
