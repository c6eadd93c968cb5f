// The zone tables behind normalizeTimeZone(): numbered zones of the "X-MICROSOFT-CDO-TZID"
// property and Windows zone names, each to an IANA identifier.
#include "timezones_p.h"

#include "knownzone_p.h"

#include <vantrel/almanor/icalformat.h>

#include <QStringList>
#include <QTimeZone>


namespace {

// Pairs a zone number from the table below with IANA text. The text may name a zone Qt does not
// know, which ZoneTables then replaces.
struct IdZone {
    int id;
    const char *zone;
};

// Pairs a Windows zone name with IANA text. Once loaded into ZoneTables::windows, it is looked up
// by the exact, case-sensitive name.
struct NamedZone {
    const char *name;
    const char *zone;
};

// clang-format off
// The numbered zones, in ascending order of their numbers (2, 52 and 57 have none).
constexpr IdZone idZones[] = {
    {0, "UTC"},
    {1, "Europe/London"},
    {3, "Europe/Paris"},
    {4, "Europe/Berlin"},
    {5, "Europe/Bucharest"},
    {6, "Europe/Prague"},
    {7, "Europe/Athens"},
    {8, "America/Brazil"},
    {9, "America/Halifax"},
    {10, "America/New_York"},
    {11, "America/Chicago"},
    {12, "America/Denver"},
    {13, "America/Los_Angeles"},
    {14, "America/Anchorage"},
    {15, "Pacific/Honolulu"},
    {16, "Pacific/Apia"},
    {17, "Pacific/Auckland"},
    {18, "Australia/Brisbane"},
    {19, "Australia/Adelaide"},
    {20, "Asia/Tokyo"},
    {21, "Asia/Singapore"},
    {22, "Asia/Bangkok"},
    {23, "Asia/Calcutta"},
    {24, "Asia/Dubai"},
    {25, "Asia/Tehran"},
    {26, "Asia/Baghdad"},
    {27, "Asia/Jerusalem"},
    {28, "America/St_Johns"},
    {29, "Atlantic/Portugal"},
    {30, "America/Noronha"},
    {31, "Africa/Monrovia"},
    {32, "America/Argentina/Buenos_Aires"},
    {33, "America/La_Paz"},
    {34, "America/New_York"},
    {35, "America/Bogota"},
    {36, "America/Winnipeg"},
    {37, "America/Mexico_City"},
    {38, "America/Phoenix"},
    {39, "Pacific/Kwajalein"},
    {40, "Pacific/Fiji"},
    {41, "Pacific/Noumea"},
    {42, "Australia/Hobart"},
    {43, "Pacific/Guam"},
    {44, "Australia/Darwin"},
    {45, "Asia/Shanghai"},
    {46, "Asia/Omsk"},
    {47, "Asia/Karachi"},
    {48, "Asia/Kabul"},
    {49, "Africa/Cairo"},
    {50, "Africa/Harare"},
    {51, "Europe/Moscow"},
    {53, "Atlantic/Cape_Verde"},
    {54, "Asia/Tbilisi"},
    {55, "America/Tegucigalpa"},
    {56, "Africa/Nairobi"},
    {58, "Asia/Yekaterinburg"},
    {59, "Europe/Helsinki"},
    {60, "America/Greenland"},
    {61, "Asia/Rangoon"},
    {62, "Asia/Katmandu"},
    {63, "Asia/Irkutsk"},
    {64, "Asia/Krasnoyarsk"},
    {65, "America/Santiago"},
    {66, "Asia/Colombo"},
    {67, "Pacific/Tongatapu"},
    {68, "Asia/Vladivostok"},
    {69, "Africa/Bangui"},
    {70, "Asia/Yakutsk"},
    {71, "Asia/Dhaka"},
    {72, "Asia/Seoul"},
    {73, "Australia/Perth"},
    {74, "Asia/Kuwait"},
    {75, "Asia/Taipei"},
    {76, "Australia/Sydney"},
};

// The Windows zone names.
constexpr NamedZone windowsZones[] = {
    {"Dateline Standard Time", "Pacific/Kwajalein"},
    {"Samoa Standard Time", "Pacific/Apia"},
    {"Hawaiian Standard Time", "Pacific/Honolulu"},
    {"Alaskan Standard Time", "America/Anchorage"},
    {"Pacific Standard Time", "America/Los_Angeles"},
    {"Mountain Standard Time", "America/Denver"},
    {"Mexico Standard Time 2", "America/Chihuahua"},
    {"U.S. Mountain Standard Time", "America/Phoenix"},
    {"Central Standard Time", "America/Chicago"},
    {"Canada Central Standard Time", "America/Winnipeg"},
    {"Mexico Standard Time", "America/Mexico_City"},
    {"Central America Standard Time", "America/Chicago"},
    {"Eastern Standard Time", "America/New_York"},
    {"U.S. Eastern Standard Time", "America/New_York"},
    {"S.A. Pacific Standard Time", "America/Bogota"},
    {"Atlantic Standard Time", "America/Halifax"},
    {"S.A. Western Standard Time", "America/La_Paz"},
    {"Pacific S.A. Standard Time", "America/Santiago"},
    {"Newfoundland and Labrador Standard Time", "America/St_Johns"},
    {"E. South America Standard Time", "America/Brazil"},
    {"S.A. Eastern Standard Time", "America/Argentina/Buenos_Aires"},
    {"Greenland Standard Time", "America/Greenland"},
    {"Mid-Atlantic Standard Time", "America/Noronha"},
    {"Azores Standard Time", "Atlantic/Portugal"},
    {"Cape Verde Standard Time", "Atlantic/Cape_Verde"},
    {"GMT Standard Time", "Europe/London"},
    {"Greenwich Standard Time", "Africa/Casablanca"},
    {"Central Europe Standard Time", "Europe/Prague"},
    {"Central European Standard Time", "Europe/Sarajevo"},
    {"Romance Standard Time", "Europe/Brussels"},
    {"W. Europe Standard Time", "Europe/Amsterdam"},
    {"W. Central Africa Standard Time", "Africa/Bangui"},
    {"E. Europe Standard Time", "Europe/Bucharest"},
    {"Egypt Standard Time", "Africa/Cairo"},
    {"FLE Standard Time", "Europe/Helsinki"},
    {"GTB Standard Time", "Europe/Athens"},
    {"Israel Standard Time", "Europe/Athens"},
    {"South Africa Standard Time", "Africa/Harare"},
    {"Russian Standard Time", "Europe/Moscow"},
    {"Arab Standard Time", "Asia/Kuwait"},
    {"E. Africa Standard Time", "Africa/Nairobi"},
    {"Arabic Standard Time", "Asia/Baghdad"},
    {"Iran Standard Time", "Asia/Tehran"},
    {"Arabian Standard Time", "Asia/Dubai"},
    {"Caucasus Standard Time", "Asia/Tbilisi"},
    {"Transitional Islamic State of Afghanistan Standard Time", "Asia/Kabul"},
    {"Ekaterinburg Standard Time", "Asia/Yekaterinburg"},
    {"West Asia Standard Time", "Asia/Karachi"},
    {"India Standard Time", "Asia/Calcutta"},
    {"Nepal Standard Time", "Asia/Calcutta"},
    {"Central Asia Standard Time", "Asia/Dhaka"},
    {"Sri Lanka Standard Time", "Asia/Colombo"},
    {"N. Central Asia Standard Time", "Asia/Omsk"},
    {"Myanmar Standard Time", "Asia/Rangoon"},
    {"S.E. Asia Standard Time", "Asia/Bangkok"},
    {"North Asia Standard Time", "Asia/Krasnoyarsk"},
    {"China Standard Time", "Asia/Shanghai"},
    {"Singapore Standard Time", "Asia/Singapore"},
    {"Taipei Standard Time", "Asia/Taipei"},
    {"W. Australia Standard Time", "Australia/Perth"},
    {"North Asia East Standard Time", "Asia/Irkutsk"},
    {"Korea Standard Time", "Asia/Seoul"},
    {"Tokyo Standard Time", "Asia/Tokyo"},
    {"Yakutsk Standard Time", "Asia/Yakutsk"},
    {"A.U.S. Central Standard Time", "Australia/Darwin"},
    {"Cen. Australia Standard Time", "Australia/Adelaide"},
    {"A.U.S. Eastern Standard Time", "Australia/Sydney"},
    {"E. Australia Standard Time", "Australia/Brisbane"},
    {"Tasmania Standard Time", "Australia/Hobart"},
    {"Vladivostok Standard Time", "Asia/Vladivostok"},
    {"West Pacific Standard Time", "Pacific/Guam"},
    {"Central Pacific Standard Time", "Pacific/Noumea"},
    {"Fiji Islands Standard Time", "Pacific/Fiji"},
    {"New Zealand Standard Time", "Pacific/Auckland"},
    {"Tonga Standard Time", "Pacific/Tongatapu"},
    {"Azerbaijan Standard Time", "America/Argentina/Buenos_Aires"},
    {"Middle East Standard Time", "Asia/Beirut"},
    {"Jordan Standard Time", "Asia/Amman"},
    {"Central Standard Time (Mexico)", "America/Mexico_City"},
    {"Mountain Standard Time (Mexico)", "America/Ojinaga"},
    {"Pacific Standard Time (Mexico)", "America/Tijuana"},
    {"Namibia Standard Time", "Africa/Windhoek"},
    {"Georgian Standard Time", "Asia/Tbilisi"},
    {"Central Brazilian Standard Time", "America/Manaus"},
    {"Montevideo Standard Time", "America/Montevideo"},
    {"Armenian Standard Time", "Asia/Yerevan"},
    {"Venezuela Standard Time", "America/Caracas"},
    {"Argentina Standard Time", "America/Argentina/Buenos_Aires"},
    {"Morocco Standard Time", "Africa/Casablanca"},
    {"Pakistan Standard Time", "Asia/Karachi"},
    {"Mauritius Standard Time", "Indian/Mauritius"},
    {"UTC", "UTC"},
    {"Paraguay Standard Time", "America/Asuncion"},
    {"Kamchatka Standard Time", "Asia/Kamchatka"},
};
// clang-format on
using namespace Qt::Literals::StringLiterals;

// An entry that names no zone Qt knows (the tables predate some renames, and hold a few names
// that never existed) stands for the zone Qt's own mapping gives for its Windows name.
QString windowsFallback(const char *windowsName, const char *zone)
{
    // The table's own text is tried first, so an entry Qt knows is kept even when Qt's default for
    // the Windows name differs.
    if (Almanor::knownTimeZone(QString::fromLatin1(zone)).isValid()) {
        return QString::fromLatin1(zone);
    }
    // An empty result means Qt has no default for this Windows name. The table's text is then kept
    // as it is, although Qt does not know it.
    const QByteArray mapped = QTimeZone::windowsIdToDefaultIanaId(windowsName);
    return mapped.isEmpty() ? QString::fromLatin1(zone) : QString::fromLatin1(mapped);
}

// The tables, made once; read-only afterwards.
struct ZoneTables {
    // Maps a zone number to IANA text, for the numbers in idZones only; 2, 52 and 57 are absent,
    // so constFind misses them.
    QMap<int, QString> numbered;
    // Maps the exact Windows name to IANA text; a repeated name would keep the later entry, since
    // QMap::insert replaces.
    QMap<QString, QString> windows;

    ZoneTables()
    {
        for (const NamedZone &entry : windowsZones) {
            windows.insert(QString::fromLatin1(entry.name), windowsFallback(entry.name, entry.zone));
        }
        // This loop reads the raw windowsZones array, not the windows map, so the order of the two
        // loops does not matter.
        for (const IdZone &entry : idZones) {
            QString zone = QString::fromLatin1(entry.zone);
            // An unknown numbered zone borrows a Windows name whose table text is identical. For
            // example, if Qt does not know "America/Brazil", entry 8 takes Qt's default for "E.
            // South America Standard Time".
            if (!Almanor::knownTimeZone(zone).isValid()) {
                // A numbered zone names the same zone as the Windows name that had the same text.
                for (const NamedZone &named : windowsZones) {
                    // Only the first matching Windows entry is used; when none matches, the
                    // unknown text stays in the map.
                    if (qstrcmp(named.zone, entry.zone) == 0) {
                        zone = windowsFallback(named.name, named.zone);
                        break;
                    }
                }
            }
            numbered.insert(entry.id, zone);
        }
    }
};

const ZoneTables &tables()
{
    // A function-local static is built once, on the first call, even with concurrent callers. It
    // lives until program exit, so the references handed out below stay valid.
    static const ZoneTables instance;
    return instance;
}

// The number of the first "X-MICROSOFT-CDO-TZID" line of @p event's iCalendar text; -1 when
// there is none or its value cannot be told apart (a second colon), 0 for a value that is no
// number.
int cdoZoneNumber(const Vantrel2::EventPtr &event)
{
    // Serializes the whole event to iCalendar text on every call, only to find one property line.
    const QString text = Almanor::ICalFormat().toICalString(event.staticCast<Almanor::Incidence>());
    // Splitting on the line feed alone leaves each line's trailing carriage return, which is
    // handled below.
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines) {
        if (!line.startsWith("X-MICROSOFT-CDO-TZID"_L1)) {
            continue;
        }
        // "X-MICROSOFT-CDO-TZID:13\r" splits into the name and "13\r". A value that itself holds a
        // colon gives three or more parts, and the search then stops at this first match with -1.
        const QStringList parts = line.split(u':');
        if (parts.size() != 2) {
            return -1;
        }
        // The text's lines end with "\r\n": the number is read without the carriage return.
        QString value = parts.at(1);
        if (value.endsWith(u'\r')) {
            value.chop(1);
        }
        // QString::toInt gives 0 for text that is no number, such as "abc", so such a line reads
        // as zone 0, which the numbered table maps to UTC.
        return value.toInt();
    }
    return -1;
}

} // namespace

namespace Vantrel2::CalendarService {

const QMap<int, QString> &numberedZones()
{
    return tables().numbered;
}

const QMap<QString, QString> &windowsZones()
{
    return tables().windows;
}

// A name Qt knows resolves directly, otherwise through the Windows table. An empty name, or one
// found in neither, gives an invalid QTimeZone.
QTimeZone zoneOfName(const QString &name)
{
    if (name.isEmpty()) {
        return {};
    }
    const QTimeZone zone = Almanor::knownTimeZone(name);
    if (zone.isValid()) {
        return zone;
    }
    // The text found in the table is passed through knownTimeZone as well, rather than returned as
    // a zone directly.
    const auto found = windowsZones().constFind(name);
    return found != windowsZones().cend() ? Almanor::knownTimeZone(*found) : QTimeZone();
}

// Tries each source in turn: the name itself if Qt knows it, then city names for zone number 2,
// then the numbered table, then the Windows table. An empty string means none of them gave a zone.
QString normalizeTimeZone(const QString &zoneName, const EventPtr &event)
{
    // Qt names its fixed offsets "UTC+02:00" and the like, which are no IANA identifiers.
    const bool offsetName = zoneName.size() > 3 && zoneName.startsWith("UTC"_L1)
        && (zoneName.at(3) == u'+' || zoneName.at(3) == u'-');
    // A known name comes back unchanged. "UTC+02:00" skips this step: it has size 9, starts with
    // "UTC" and its fourth character is '+', so offsetName is true and it goes through the tables
    // instead.
    if (!offsetName && Almanor::knownTimeZone(zoneName).isValid()) {
        return zoneName;
    }
    // Every entry of the tables is a zone Qt knows (the tables are made so); a name the tables
    // do not give has no zone to write.
    const int number = event ? cdoZoneNumber(event) : -1;
    // Number 2 has no entry in the numbered table, so the city text in the zone name decides: a
    // name containing "Warsaw" gives Europe/Sarajevo. A name with none of these cities falls
    // through, and 2 then finds nothing in the numbered table either.
    if (number == 2) {
        for (const auto city : {"Dublin"_L1, "Edinburgh"_L1, "Lisbon"_L1, "London"_L1}) {
            if (zoneName.contains(city)) {
                return u"Europe/London"_s;
            }
        }
        for (const auto city : {"Sarajevo"_L1, "Skopje"_L1, "Sofija"_L1, "Vilnius"_L1, "Warsaw"_L1, "Zagreb"_L1}) {
            if (zoneName.contains(city)) {
                return u"Europe/Sarajevo"_s;
            }
        }
    }
    // With no event, or no usable property line, number is -1 and this lookup is skipped. A zone
    // taken from this table is returned without another knownTimeZone check.
    if (number >= 0) {
        const auto found = numberedZones().constFind(number);
        if (found != numberedZones().cend()) {
            return *found;
        }
    }
    // QMap::value gives an empty string for a name the table lacks, so such a name yields an empty
    // result either way.
    const QString zone = windowsZones().value(zoneName);
    return Almanor::knownTimeZone(zone).isValid() ? zone : QString();
}

// Names a fixed-offset zone in whole hours: 7200 seconds gives hours 2 and "Etc/GMT-2", while
// -18000 gives "Etc/GMT+5".
QString fixedOffsetZone(int offsetSeconds)
{
    // The "Etc" zones count the other way: UTC+02 is "Etc/GMT-2".
    // The tz database has them from twelve hours west to fourteen east; Qt's own lists leave them
    // out, and the name is made here, not taken from outside.
    const int hours = offsetSeconds / 3600;
    // A part-hour offset such as 5400 leaves a remainder of 1800 and falls back to "UTC", as zero
    // or an out-of-range offset does. Division truncates toward zero, so -5400 also leaves a
    // nonzero remainder (-1800).
    if (offsetSeconds % 3600 == 0 && hours != 0 && hours >= -12 && hours <= 14) {
        const QByteArray name = "Etc/GMT" + QByteArray(hours > 0 ? "-" : "+") + QByteArray::number(qAbs(hours));
        // Whether the named zone exists depends on the time zone data Qt has at run time; if the
        // zone is missing, the result is "UTC" as well.
        if (QTimeZone(name).isValid()) {
            return QString::fromLatin1(name);
        }
    }
    return u"UTC"_s;
}

} // namespace Vantrel2::CalendarService
