// The one rule by which the calendar model and the libraries on it turn a zone name from outside
// (a TZID, a reply's "timeZone") into a zone. In-tree only: reached through Vantrel::AlmanorPrivate.
#pragma once

#include <vantrel/almanor_export.h>

#include <QString>
#include <QTimeZone>

namespace Almanor {

/// The zone @p id names, or an invalid zone. Qt reads a zone name it is given as a path below its
/// zone directory, so a name is taken only when it is one of the zones Qt lists, an IANA name its
/// zone tables give (older names such as "Asia/Calcutta" are in those alone), or a name formed as
/// the tz database forms them (parts of letters, digits, '_', '-' and '+' joined by '/') that has
/// a zone file of its own there (the database's links, such as "US/Pacific" and "GB"). The name
/// is checked before anything is looked up: "../", a path or a text Qt would read as a POSIX rule
/// ("Foo") never becomes a zone. The zone keeps the name it was given. Zones of one name share
/// their data; safe from any thread.
ALMANOR_EXPORT QTimeZone knownTimeZone(const QString &id);

} // namespace Almanor
