// The API conformance check: matches the requests the tests sent to the loopback fake service
// against the published descriptions of the real APIs (and a small table of its own for the OAuth
// endpoints, which no description covers).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace VantrelApiCheck {

/// One request as the fake service received it.
struct Request {
    QByteArray method;
    QByteArray path;        ///< percent-encoded, as sent
    QByteArray query;       ///< percent-encoded, without the "?"
    QByteArray contentType; ///< the Content-Type header as sent
    QByteArray body;
    /// False when the body was not recorded (a media body: only its size is known).
    bool bodyRecorded = true;
    qint64 bodySize = 0;
};

/// A recorded request, where it came from and how the test marked it.
struct Record {
    QString test;     ///< the test program
    QString function; ///< the test function, when one ran
    QString tag;      ///< its data row, if any
    Request request;
    QString offApi;      ///< the test sent it off the API on purpose, for this reason
    QString madeUpPaths; ///< the test made up the paths that belong to no API, for this reason

    /// "program::function(tag)", as far as known.
    QString source() const;
};

/// What the check found for one request.
struct Verdict {
    enum class Kind {
        Conforms,
        Violates,
        LeftOut, ///< not checked; reason says why
    };
    Kind kind = Kind::Conforms;
    QString api;          ///< the API the path belongs to ("calendar/v3", "OAuth 2.0"); empty: none
    QString method;       ///< the method matched ("calendar.events.list"); empty: none
    QStringList problems; ///< Violates: each problem, in words
    QString reason;       ///< LeftOut: why
};

class CheckerPrivate;

/// Checks requests against the description file that vantrel-apidescribe writes.
///
/// A request belongs to the API whose request path prefix it starts with; it conforms when a method
/// of that API answers its verb on its path (a path variable takes one non-empty segment), every
/// query item is declared by the method or global ("fields", "prettyPrint", "alt", "key", ...) or
/// listed here as accepted with its reason, no required query item is missing, a non-repeated one
/// comes once, and every member of a JSON body (at any depth; in a multipart upload, of the JSON
/// part) is in the method's request schema.
class Checker
{
public:
    Checker();
    ~Checker();
    Checker(const Checker &) = delete;
    Checker &operator=(const Checker &) = delete;

    /// Loads a description file; false (and @p error) when it cannot be read.
    bool loadFile(const QString &path, QString *error);
    bool load(const QByteArray &description, QString *error);
    /// The APIs loaded, as <api>/<version>.
    QStringList apis() const;

    Verdict check(const Request &request) const;
    /// As check(request), with the record's marks applied.
    Verdict check(const Record &record) const;

private:
    std::unique_ptr<CheckerPrivate> const d_ptr;
    Q_DECLARE_PRIVATE(Checker)
};

/// Reads a record line the fake service wrote; false when it is not one.
bool parseRecord(const QByteArray &line, Record *record);
/// Reads every record file (*.jsonl) in @p directory, in name order. Lines that are not records
/// go to @p errors; the last line of a file is skipped while it has no line end (still being written).
/// A missing directory, or one that holds no record, is an error too: a check over nothing passes
/// by accident.
QList<Record> readRecords(const QString &directory, QStringList *errors);

} // namespace VantrelApiCheck
