// What the People job tests share: running a job to its end and reading what the service received.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/core/job.h>
#include "fakeservice.h"
#include "jobtesting.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace PeopleTest {

using namespace Qt::Literals::StringLiterals;

inline Vantrel2::AccountPtr account()
{
    return Vantrel2::AccountPtr::create(u"user@example.com"_s, u"token-1"_s);
}

/// Runs @p job until `finished`; false when it does not finish in time or finishes twice.
using VantrelTest::runToEnd;

/// The query items of a received request, decoded, in the order sent.
inline QList<std::pair<QString, QString>> queryItems(const VantrelTest::FakeRequest &request)
{
    QList<std::pair<QString, QString>> items;
    const auto decoded = QUrlQuery(request.url).queryItems(QUrl::FullyDecoded);
    for (const auto &item : decoded) {
        items.append({item.first, item.second});
    }
    return items;
}

/// The query items a job sent of its own, without the ones every request carries.
inline QList<std::pair<QString, QString>> serviceItems(const VantrelTest::FakeRequest &request)
{
    auto items = queryItems(request);
    items.removeIf([](const auto &item) { return item.first == "prettyPrint"_L1 || item.first == "fields"_L1; });
    return items;
}

inline QJsonObject bodyObject(const VantrelTest::FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace PeopleTest
