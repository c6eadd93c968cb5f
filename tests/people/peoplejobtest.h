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

using VantrelTest::account;
using VantrelTest::queryItems;
using VantrelTest::serviceItems;

/// Runs @p job until `finished`; false when it does not finish in time or finishes twice.
using VantrelTest::runToEnd;

inline QJsonObject bodyObject(const VantrelTest::FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace PeopleTest
