// What every value class of a person has in common.
#pragma once

#include <vantrel/vantrelpeople_export.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSharedDataPointer>
#include <QString>

namespace Vantrel2::People {
/// The library's own readers reach the records through this (not part of the API).
struct RecordAccess;
} // namespace Vantrel2::People

/// Declares the standard operations of a People value class @p Class, a plain value whose fields
/// live in one implicitly shared record (a setter copies the record first when it is shared):
///
/// - the default constructor (every field at its default: empty texts and lists, false, 0, the
///   first enumerator, a null date, default nested values), copy and move construction and
///   assignment, and the destructor; a moved-from object may only be destroyed or assigned to;
/// - operator== and operator!=, comparing every field in declaration order;
/// - fromJSON(), which reads the class's members from a JSON object of the People API: a missing
///   member, a JSON null or a member of another JSON type leaves the field at its default, and
///   unknown members are ignored;
/// - toJSON(), which writes the members that the service accepts, always as a JSON object: texts
///   only when not empty, flags, numbers and enumerations always (an enumeration as the service's
///   upper-case text), and never the entry's "metadata".
// clang-format off
#define VANTREL_PEOPLE_VALUE_OPERATIONS(Class)                                                     \
    friend struct Vantrel2::People::RecordAccess;                                                  \
                                                                                                   \
public:                                                                                            \
    Class();                                                                                       \
    Class(const Class &other);                                                                     \
    Class(Class &&other) noexcept;                                                                 \
    Class &operator=(const Class &other);                                                          \
    Class &operator=(Class &&other) noexcept;                                                      \
    ~Class();                                                                                      \
    bool operator==(const Class &other) const;                                                     \
    bool operator!=(const Class &other) const;                                                     \
    static Class fromJSON(const QJsonObject &object);                                              \
    QJsonValue toJSON() const;
// clang-format on
