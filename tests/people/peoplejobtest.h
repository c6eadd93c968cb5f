// What the People job tests share: a fresh loopback fake for every test function, running a job to
// its end and reading what the service received.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/core/job.h>
#include <vantrel/core/object.h>
#include "fakeservice.h"
#include "jobtesting.h"
#include "loopbackfixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace PeopleTest {

using namespace Qt::Literals::StringLiterals;

using VantrelTest::account;
using VantrelTest::queryItems;
using VantrelTest::serviceItems;

/// Runs @p job until `finished`; false when it does not finish in time or finishes twice.
using VantrelTest::runToEnd;

/// Makes the job a data row tests.
using JobFactory = std::function<Vantrel2::Job *(const Vantrel2::AccountPtr &)>;

inline QJsonObject bodyObject(const VantrelTest::FakeRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

/// The resource names of @p items, each of which should be a @p T.
template<typename T>
QStringList resourceNames(const Vantrel2::ObjectsList &items)
{
    QStringList names;
    for (const auto &item : items) {
        const auto object = item.dynamicCast<T>();
        names.append(object ? object->resourceName() : u"<not of the expected kind>"_s);
    }
    return names;
}

/// The base of a People job test: a loopback fake of its own for every test function.
class JobTest : public QObject
{
    Q_OBJECT

protected:
    VantrelTest::FakeService *service() const
    {
        return m_loopback->service();
    }
    QList<VantrelTest::FakeRequest> requests() const
    {
        return service()->requests();
    }

private Q_SLOTS:
    void init()
    {
        m_loopback.emplace();
        QVERIFY(m_loopback->isListening());
    }
    void cleanup()
    {
        m_loopback.reset();
    }

private:
    std::optional<VantrelTest::LoopbackFixture> m_loopback;
};

} // namespace PeopleTest

Q_DECLARE_METATYPE(PeopleTest::JobFactory)
