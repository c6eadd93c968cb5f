// What the job tests share: the account they send with, running a job to its end, reading the
// query of a request the fake service received (as decoded, or as the service reads it), and the
// identifiers every job refuses.
#pragma once

#include "fakeservice.h"
#include <vantrel/core/account.h>
#include <vantrel/core/job.h>

#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

#include <functional>

namespace VantrelTest {

/// The name of the account the tests sign their requests with.
inline const QString TestAccountName = QStringLiteral("user@example.com");

/// An account named TestAccountName that holds the access token @p token.
inline Vantrel2::AccountPtr account(const QString &token = QStringLiteral("token-1"))
{
    return Vantrel2::AccountPtr::create(TestAccountName, token);
}

/// Query items, in the order sent.
using QueryItems = QList<std::pair<QString, QString>>;

/// The query items of @p url, fully decoded, in the order sent.
inline QueryItems queryItems(const QUrl &url)
{
    return QUrlQuery(url).queryItems(QUrl::FullyDecoded);
}

/// The query items of a request the fake service received, fully decoded, in the order sent.
inline QueryItems queryItems(const FakeRequest &request)
{
    return queryItems(request.url);
}

/// The fully decoded value of the first query item @p key of @p request; null when there is none.
inline QString queryItem(const FakeRequest &request, const QString &key)
{
    return QUrlQuery(request.url).queryItemValue(key, QUrl::FullyDecoded);
}

/// The value of the first query item @p key of @p request as the service reads it: a '+' is a
/// space, then "%xx" escapes are decoded. Null when there is none.
inline QString serviceValue(const FakeRequest &request, const QString &key)
{
    const QString query = request.url.query(QUrl::FullyEncoded);
    for (const QString &item : query.split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        if (item.left(equals) == key) {
            QString value = equals < 0 ? QString() : item.mid(equals + 1);
            value.replace(u'+', u' ');
            return QUrl::fromPercentEncoding(value.toLatin1());
        }
    }
    return {};
}

/// The query items a job sent of its own, without the ones every request carries ("prettyPrint"
/// and "fields").
inline QueryItems serviceItems(const FakeRequest &request)
{
    QueryItems items = queryItems(request);
    items.removeIf([](const auto &item) {
        return item.first == QLatin1StringView("prettyPrint") || item.first == QLatin1StringView("fields");
    });
    return items;
}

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
