// The user's profile: reading it from JSON, comparing it, and fetching it from the fake service.
#include <vantrel/core/accountinfo.h>
#include <vantrel/core/accountinfofetchjob.h>
#include "jobtesthelpers.h"
#include "logcapture.h"

using namespace Vantrel2;
using namespace VantrelTest;
using namespace JobTest;
using namespace Qt::Literals::StringLiterals;

namespace {
// Every profile key is set, with text values only, and the test functions read this one object
// from JSON, use it as the base for equality and serve it as the fetch reply. It has no etag key,
// so the parsed etag stays empty.
const QByteArray fullProfile = "{\"id\":\"1234\",\"email\":\"demo@example.com\",\"verified_email\":true,"
                               "\"name\":\"Demo User\",\"given_name\":\"Demo\",\"family_name\":\"User\","
                               "\"link\":\"https://example.com/demo\",\"picture\":\"https://example.com/p.png\","
                               "\"gender\":\"other\",\"locale\":\"en\",\"birthday\":\"2000-01-02\","
                               "\"timezone\":\"Europe/Berlin\"}";
}

// The loopback fixture and the fake service live as long as the test object. init() calls
// beginTest() before each test function and only then takes the factory from the fixture, rather
// than once at construction.
class AccountInfoTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    // Bound when the object is constructed, so m_loopback must stay declared above this member and
    // be built first.
    FakeService &m_service = *m_loopback.service();
    RetargetingNetworkAccessManagerFactory *m_factory = nullptr;

private Q_SLOTS:
    // Without a listening loopback no fetch test can reach the fake service, so the whole run
    // stops here.
    void initTestCase()
    {
        QVERIFY(m_loopback.isListening());
    }
    void init()
    {
        m_loopback.beginTest();
        m_factory = m_loopback.factory();
    }

    // Some keys map to accessors of another name: picture to photoUrl, verified_email to
    // verifiedEmail, given_name to givenName.
    void fromJSONFull()
    {
        const AccountInfoPtr info = AccountInfo::fromJSON(fullProfile);
        QVERIFY(info);
        QCOMPARE(info->id(), u"1234"_s);
        QCOMPARE(info->email(), u"demo@example.com"_s);
        QVERIFY(info->verifiedEmail());
        QCOMPARE(info->name(), u"Demo User"_s);
        QCOMPARE(info->givenName(), u"Demo"_s);
        QCOMPARE(info->familyName(), u"User"_s);
        QCOMPARE(info->link(), u"https://example.com/demo"_s);
        QCOMPARE(info->photoUrl(), u"https://example.com/p.png"_s);
        QCOMPARE(info->gender(), u"other"_s);
        QCOMPARE(info->locale(), u"en"_s);
        QCOMPARE(info->birthday(), u"2000-01-02"_s);
        QCOMPARE(info->timezone(), u"Europe/Berlin"_s);
        QCOMPARE(info->etag(), QString());
    }

    // Each row gives the JSON, the e-mail address and the flag expected. The flag given as the
    // text "true" still counts as set, and a missing flag reads as false. "{}" still yields a
    // profile, with everything empty.
    void fromJSONPartial_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("verified");
        QTest::newRow("email and flag") << QByteArray(R"({"email":"a@b.c","verified_email":true})") << u"a@b.c"_s << true;
        QTest::newRow("flag as text") << QByteArray(R"({"email":"a@b.c","verified_email":"true"})") << u"a@b.c"_s << true;
        QTest::newRow("no flag") << QByteArray(R"({"email":"a@b.c"})") << u"a@b.c"_s << false;
        QTest::newRow("empty object") << QByteArray("{}") << QString() << false;
    }
    void fromJSONPartial()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, email);
        QFETCH(bool, verified);
        const AccountInfoPtr info = AccountInfo::fromJSON(json);
        QVERIFY(info);
        QCOMPARE(info->email(), email);
        QCOMPARE(info->verifiedEmail(), verified);
        // Comparing with an object that has only these two fields set checks that no other field
        // picked up a value from the partial JSON.
        QCOMPARE(*info, [&] {
            AccountInfo expected;
            expected.setEmail(email);
            expected.setVerifiedEmail(verified);
            return expected;
        }());
    }

    // The profile's texts take numbers and booleans as their text; the flag takes texts and numbers.
    void fromJSONScalars_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("verified");
        // The number 1234 comes back as the text "1234", and a verified_email of 1 counts as true.
        QTest::newRow("numeric id") << QByteArray(R"({"id":1234,"verified_email":1})") << u"1234"_s << QString() << true;
        // This value is larger than 2^53, so the row passes only if the number's digits are kept
        // exactly and not rounded through a double.
        QTest::newRow("long numeric id") << QByteArray(R"({"id":109876543210987654})") << u"109876543210987654"_s
                                         << QString() << false;
        // A boolean becomes its text, so locale reads "true"; a numeric flag of 0 is false.
        QTest::newRow("boolean text") << QByteArray(R"({"locale":true,"verified_email":0})") << QString() << u"true"_s
                                      << false;
        QTest::newRow("flag text false") << QByteArray(R"({"id":"x","verified_email":"false"})") << u"x"_s << QString()
                                         << false;
        // Of the flag's texts, "false" and "0" give false and any other text, such as "yes", gives
        // true.
        QTest::newRow("flag text 0") << QByteArray(R"({"verified_email":"0"})") << QString() << QString() << false;
        QTest::newRow("flag other text") << QByteArray(R"({"verified_email":"yes"})") << QString() << QString() << true;
        // Null and nested values give an empty text and a false flag; objects and arrays are not
        // turned into text.
        QTest::newRow("nulls") << QByteArray(R"({"id":null,"locale":null,"verified_email":null})") << QString()
                               << QString() << false;
        QTest::newRow("nested values") << QByteArray(R"({"id":{"a":1},"locale":[],"verified_email":{}})") << QString()
                                       << QString() << false;
    }
    void fromJSONScalars()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QFETCH(QString, locale);
        QFETCH(bool, verified);
        const AccountInfoPtr info = AccountInfo::fromJSON(json);
        QVERIFY(info);
        QCOMPARE(info->id(), id);
        QCOMPARE(info->locale(), locale);
        QCOMPARE(info->verifiedEmail(), verified);
    }

    // Input that is not JSON, empty input and a top-level array are all rejected with a null
    // pointer. This holds even when the array holds a valid profile, unlike "{}", which is
    // accepted.
    void fromJSONRejects_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("<html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("array") << QByteArray(R"([{"email":"a@b.c"}])");
    }
    void fromJSONRejects()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!AccountInfo::fromJSON(json));
    }

    // Each row names the one field to change and the single debug line operator== is expected to
    // log for it. The photoUrl row expects "pictureUrls" in its line.
    void equality_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("debugLine");
        QTest::newRow("etag") << u"etag"_s << u"ETags don't match"_s;
        QTest::newRow("id") << u"id"_s << u"ids don't match"_s;
        QTest::newRow("email") << u"email"_s << u"emails don't match"_s;
        QTest::newRow("givenName") << u"givenName"_s << u"givenNames don't match"_s;
        QTest::newRow("timezone") << u"timezone"_s << u"timezones don't match"_s;
        QTest::newRow("verifiedEmail") << u"verifiedEmail"_s << u"verifiedEmails don't match"_s;
        QTest::newRow("photoUrl") << u"photoUrl"_s << u"pictureUrls don't match"_s;
    }
    void equality()
    {
        QFETCH(QString, field);
        QFETCH(QString, debugLine);
        // fullProfile parses, as fromJSONFull checks, so the result is dereferenced without a null
        // check.
        const AccountInfo a = *AccountInfo::fromJSON(fullProfile);
        AccountInfo b(a);
        QVERIFY(a == b);
        if (field == "etag"_L1) {
            b.setEtag(u"x"_s);
        } else if (field == "verifiedEmail"_L1) {
            b.setVerifiedEmail(false);
        } else {
            // The text fields are changed through member-function pointers. Every row's field
            // other than etag and verifiedEmail must be a key of this map.
            const QHash<QString, void (AccountInfo::*)(const QString &)> setters{
                {u"id"_s, &AccountInfo::setId},
                {u"email"_s, &AccountInfo::setEmail},
                {u"givenName"_s, &AccountInfo::setGivenName},
                {u"timezone"_s, &AccountInfo::setTimezone},
                {u"photoUrl"_s, &AccountInfo::setPhotoUrl},
            };
            (b.*setters.value(field))(u"changed"_s);
        }
        // The capture starts after the a == b check, so only the debug output of the unequal
        // comparison is counted. With one field changed, exactly one line is expected.
        LogCapture log;
        QVERIFY(!(a == b));
        QCOMPARE(log.debugs(), QStringList{debugLine});
    }

    void fetch()
    {
        // The route answers with the full profile as JSON, and the job reaches it through the
        // retargeting factory.
        m_service.addRoute("GET", u"/oauth2/v1/userinfo"_s, FakeResponse::json(fullProfile));
        AccountInfoFetchJob job(account(u"demo-access-token"_s));
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.items().size(), 1);
        const auto info = job.items().first().dynamicCast<AccountInfo>();
        QVERIFY(info);
        QCOMPARE(info->email(), u"demo@example.com"_s);

        const FakeRequest request = m_service.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        // The job adds prettyPrint=false to the path.
        QCOMPARE(request.url.toString(), u"/oauth2/v1/userinfo?prettyPrint=false"_s);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer demo-access-token"));
        // The factory keeps the URL as the job built it, on the public host, before pointing the
        // request at the loopback service.
        QCOMPARE(m_factory->originalUrls().first().toString(),
                 u"https://www.googleapis.com/oauth2/v1/userinfo?prettyPrint=false"_s);
    }

    // Unusable replies end the job with an error and no items, never with a null item.
    void fetchRejects_data()
    {
        // A valid profile body is still rejected when its content type is wrong. A JSON array
        // parses as JSON but is not a profile, so it gets the same message as text that is not
        // JSON.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("message");
        QTest::newRow("html") << fullProfile << QByteArray("text/html") << u"Invalid response content type"_s;
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << QByteArray("application/json")
                                  << u"The account information could not be read from the reply."_s;
        QTest::newRow("JSON array") << QByteArray("[1]") << QByteArray("application/json")
                                    << u"The account information could not be read from the reply."_s;
    }
    void fetchRejects()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, message);
        m_service.addRoute("GET", u"/oauth2/v1/userinfo"_s, FakeResponse::text(body, 200, contentType));
        AccountInfoFetchJob job(account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QCOMPARE(job.errorString(), message);
        // A rejected reply leaves the items list empty.
        QCOMPARE(job.items(), ObjectsList());
    }

    // A 401 reply maps to HttpUnauthorized with a fixed message; the service's own message text is
    // not used.
    void fetchExpiredToken()
    {
        m_service.addRoute("GET", u"/oauth2/v1/userinfo"_s,
                           FakeResponse::json(R"({"error":{"code":401,"message":"Invalid Credentials"}})", 401));
        AccountInfoFetchJob job(account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), HttpUnauthorized);
        QCOMPARE(job.errorString(), u"Invalid authentication."_s);
        QCOMPARE(job.items(), ObjectsList());
    }
};

QTEST_GUILESS_MAIN(AccountInfoTest)
#include "tst_accountinfo.moc"
