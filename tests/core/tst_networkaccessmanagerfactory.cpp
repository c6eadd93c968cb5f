/*
 * Tests the process-wide factory that makes network access managers. instance() creates a default
 * factory on first use and returns that same one afterwards. setFactory installs another and
 * deletes the one it replaces, and null deletes the installed one, so the next instance() makes a
 * fresh default. Default managers take the owner passed in as their parent, enable Strict
 * Transport Security, refuse less safe redirects and carry DefaultTransferTimeout. cleanup()
 * clears the factory after every test, so each test starts with none installed, as the first test
 * checks.
 */
#include <vantrel/core/networkaccessmanagerfactory.h>

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTest>

using namespace Vantrel2;

namespace {

// Reports its own deletion through a flag the caller owns, since setFactory takes the factory over
// and deletes it. It counts the managers it makes and names them "custom" so they can be told from
// default ones; it leaves their transfer timeout as QNetworkAccessManager sets it.
class CountingFactory : public NetworkAccessManagerFactory
{
public:
    explicit CountingFactory(bool *deleted)
        : m_deleted(deleted)
    {
    }
    ~CountingFactory() override
    {
        *m_deleted = true;
    }
    QNetworkAccessManager *createNetworkAccessManager(QObject *parent) override
    {
        ++created;
        auto *manager = new QNetworkAccessManager(parent);
        manager->setObjectName(QStringLiteral("custom"));
        return manager;
    }
    int created = 0;

private:
    // Points at a flag that must outlive the factory.
    bool *m_deleted;
};

} // namespace

class NetworkAccessManagerFactoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        NetworkAccessManagerFactory::setFactory(nullptr);
    }

    void defaultManagerPerOwner()
    {
        // sInstance is null until instance() first runs.
        QVERIFY(!NetworkAccessManagerFactory::sInstance);
        NetworkAccessManagerFactory *factory = NetworkAccessManagerFactory::instance();
        QVERIFY(factory);
        QCOMPARE(NetworkAccessManagerFactory::instance(), factory); // created once, then kept

        QObject first, second;
        // QPointer turns null if the manager is deleted, so it can show whether the manager
        // outlives the factory.
        QPointer<QNetworkAccessManager> a = factory->createNetworkAccessManager(&first);
        QNetworkAccessManager *b = factory->createNetworkAccessManager(&second);
        QVERIFY(a && b);
        QVERIFY(a != b);
        QCOMPARE(a->parent(), &first);
        QCOMPARE(b->parent(), &second);
        // Default managers enable Strict Transport Security and follow no redirect that would be
        // less safe.
        QVERIFY(a->isStrictTransportSecurityEnabled());
        QCOMPARE(a->redirectPolicy(), QNetworkRequest::NoLessSafeRedirectPolicy);

        // A manager lives as long as its owner, not as long as the factory.
        NetworkAccessManagerFactory::setFactory(nullptr);
        // Deleting the factory left the manager alive and with the same parent.
        QVERIFY(a);
        QCOMPARE(a->parent(), &first);
    }

    // The default managers give up a transfer that stays idle; a factory of the application's
    // own decides for its managers.
    void idleTransferTimeout()
    {
        QObject owner;
        QNetworkAccessManager *manager = NetworkAccessManagerFactory::instance()->createNetworkAccessManager(&owner);
        QCOMPARE(manager->transferTimeout(), NetworkAccessManagerFactory::DefaultTransferTimeout);
        // The default idle timeout is at least 30 seconds.
        QVERIFY(NetworkAccessManagerFactory::DefaultTransferTimeout >= 30000);

        bool deleted = false;
        NetworkAccessManagerFactory::setFactory(new CountingFactory(&deleted));
        // A manager from an application's own factory keeps QNetworkAccessManager's default
        // timeout, 0, which means none.
        QCOMPARE(NetworkAccessManagerFactory::instance()->createNetworkAccessManager(&owner)->transferTimeout(), 0);
        NetworkAccessManagerFactory::setFactory(nullptr);
        // Setting null deleted the installed factory, as the flag shows.
        QVERIFY(deleted);
    }

    void replacement()
    {
        bool firstDeleted = false;
        auto *custom = new CountingFactory(&firstDeleted);
        NetworkAccessManagerFactory::setFactory(custom);
        // instance() returns the installed factory as it is, not a default one.
        QCOMPARE(NetworkAccessManagerFactory::instance(), custom);

        QObject owner;
        QNetworkAccessManager *manager = NetworkAccessManagerFactory::instance()->createNetworkAccessManager(&owner);
        QCOMPARE(manager->objectName(), QStringLiteral("custom"));
        QCOMPARE(custom->created, 1);

        // Installing the installed factory again keeps it.
        NetworkAccessManagerFactory::setFactory(custom);
        // Installing the factory already installed does not delete it.
        QVERIFY(!firstDeleted);
        QCOMPARE(NetworkAccessManagerFactory::instance(), custom);

        // Another factory replaces and deletes it; managers made earlier stay with their owner.
        bool secondDeleted = false;
        auto *second = new CountingFactory(&secondDeleted);
        NetworkAccessManagerFactory::setFactory(second);
        // The replaced factory was deleted, and managers made earlier keep their owner.
        QVERIFY(firstDeleted);
        QCOMPARE(NetworkAccessManagerFactory::instance(), second);
        QCOMPARE(manager->parent(), &owner);

        // Null deletes the installed factory; the next use makes a default one again.
        NetworkAccessManagerFactory::setFactory(nullptr);
        // Null deletes the installed factory and leaves none; the next instance() makes a default
        // one, whose managers carry no object name.
        QVERIFY(secondDeleted);
        QVERIFY(!NetworkAccessManagerFactory::sInstance);
        QObject later;
        QNetworkAccessManager *fresh = NetworkAccessManagerFactory::instance()->createNetworkAccessManager(&later);
        QVERIFY(fresh->objectName().isEmpty());
        QCOMPARE(fresh->redirectPolicy(), QNetworkRequest::NoLessSafeRedirectPolicy);
    }
};

QTEST_GUILESS_MAIN(NetworkAccessManagerFactoryTest)
#include "tst_networkaccessmanagerfactory.moc"
