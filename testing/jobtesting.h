// Running a job to its end in a test, and the identifiers every job refuses.
#pragma once

#include <vantrel/core/job.h>

#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

namespace VantrelTest {

/// What a job ends with (Vantrel2::Unclassified) when an identifier cannot be written into its
/// request's path.
inline const QString RefusedIdentifierMessage =
    QStringLiteral("An identifier of the request cannot be written into its address.");

/// The identifiers that name nothing in a path: the empty one would name the collection, "." and
/// ".." steps of the path. Every job refuses them before it sends anything.
inline const QStringList NamelessIdentifiers{QString(), QStringLiteral("."), QStringLiteral("..")};

/// Makes a job that puts @p identifier into its request's path.
using JobWithIdentifier = std::function<Vantrel2::Job *(const QString &identifier)>;

/// Adds one data row per nameless identifier, named "<name>, '<identifier>'", to the columns
/// "makeJob" (a JobWithIdentifier) and "identifier" (a QString). With @p emptyIsListing the empty
/// identifier is left out: there it asks for the whole list, as the job documents.
inline void addNamelessIdentifierRows(const char *name, const JobWithIdentifier &makeJob, bool emptyIsListing = false)
{
    for (const QString &identifier : NamelessIdentifiers) {
        if (!(emptyIsListing && identifier.isEmpty())) {
            QTest::addRow("%s, '%s'", name, qPrintable(identifier)) << makeJob << identifier;
        }
    }
}

/// Waits until @p job has emitted `finished` (at most @p timeoutMs), then a few loop turns more, in
/// which a second emission would come: true when the job finished exactly once.
inline bool runToEnd(Vantrel2::Job *job, int timeoutMs = 15000)
{
    QSignalSpy finished(job, &Vantrel2::Job::finished);
    if (!finished.wait(timeoutMs)) {
        return false;
    }
    QTest::qWait(50);
    return finished.size() == 1;
}

} // namespace VantrelTest

Q_DECLARE_METATYPE(VantrelTest::JobWithIdentifier)
