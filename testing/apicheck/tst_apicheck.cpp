// The API conformance check itself: requests the real services take and requests they refuse,
// judged against the description file the build made from the published descriptions, and the fake
// service's records with their marks.
#include "apicheck.h"
#include "fakeservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelApiCheck;

// Verdict::Kind is a data column of requests_data() and is fetched with QFETCH, and both need it
// registered as a metatype.
Q_DECLARE_METATYPE(VantrelApiCheck::Verdict::Kind)

namespace {

// A Drive multipart upload body: the metadata part, then the content part.
QByteArray multipart(const QByteArray &firstType, const QByteArray &first)
{
    // Parts are delimited by "--b0undary" with bare "\n" line ends, and the body closes with
    // "--b0undary--". Rows pass the boundary in the Content-Type header both bare and quoted, and
    // the checker must find the parts either way. The first part carries the caller's type and
    // content; the second is always text/plain "hello".
    return "--b0undary\nContent-Type: " + firstType + "\n\n" + first
        + "\n--b0undary\nContent-Type: text/plain\n\nhello\n--b0undary--";
}

} // namespace

// QTest runs the private slots in the order they are declared. initTestCase() therefore loads
// m_checker and fixes the record directory before any test that uses them.
class ApiCheckTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void requests_data();
    void requests();
    void marks();
    void fakeRecordsRequests();
    void recordFolder_data();
    void recordFolder();

private:
    // Loaded once in initTestCase() and then shared, read-only, by requests(), marks() and
    // fakeRecordsRequests().
    Checker m_checker;
    // Only used when the suite has not set VANTREL_API_RECORD_DIR. It lives as long as the test
    // object, so the record file that fakeRecordsRequests() later reads stays on disk until the
    // run ends.
    QTemporaryDir m_recordDir;
};

void ApiCheckTest::initTestCase()
{
    QString error;
    // VANTREL_API_DESCRIPTION is supplied by the build and names the description file that
    // vantrel-apidescribe wrote.
    QVERIFY2(m_checker.loadFile(QStringLiteral(VANTREL_API_DESCRIPTION), &error), qPrintable(error));
    const QStringList expected{u"calendar/v3"_s, u"people/v1"_s, u"drive/v2"_s, u"tasks/v1"_s, u"blogger/v3"_s,
                               u"oauth2/v1"_s};
    // QCOMPARE on lists also compares order, so apis() must return the loaded APIs in exactly this
    // sequence. oauth2/v1 is a described API; the token and consent endpoints come from the
    // checker's own table.
    QCOMPARE(m_checker.apis(), expected);
    // Run by hand, the records go to a directory of the test's own.
    if (qEnvironmentVariableIsEmpty("VANTREL_API_RECORD_DIR")) {
        QVERIFY(m_recordDir.isValid());
        // This must happen before fakeRecordsRequests() creates its FakeService. That test reads
        // the same variable to find the record file, so both sides agree on the directory.
        qputenv("VANTREL_API_RECORD_DIR", m_recordDir.path().toUtf8());
    }
}

void ApiCheckTest::requests_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Verdict::Kind>("kind");
    // For a LeftOut row this holds the expected reason; otherwise it holds the matched method, and
    // it is empty when no method matched.
    QTest::addColumn<QString>("matched"); // the method, or (when none) the reason it is left out
    // Empty means no problem may be reported at all. Otherwise exactly one problem is expected,
    // and it must contain this text.
    QTest::addColumn<QString>("problem"); // part of the one problem expected

    using K = Verdict::Kind;
    const QByteArray json = "application/json";
    const QByteArray form = "application/x-www-form-urlencoded";
    // The path of the calendar events collection. Many rows reuse it, some with a suffix such as
    // "/e1/move".
    const QByteArray events = "/calendar/v3/calendars/primary/events";

    // Requests the services take.
    QTest::newRow("list with paging and global items")
        << "GET"_ba << events << "maxResults=10&pageToken=p%202&syncToken=s&fields=items&prettyPrint=false"_ba
        << QByteArray() << QByteArray() << K::Conforms << u"calendar.events.list"_s << QString();
    // The row expects no problem even though eventTypes is given three times, so it must count as
    // a repeatable item.
    QTest::newRow("accepted beyond the description")
        << "GET"_ba << events << "showDeleted=true&eventTypes=default&eventTypes=focusTime&eventTypes=outOfOffice"_ba
        << QByteArray() << QByteArray() << K::Conforms << u"calendar.events.list"_s << QString();
    // Matching works on the path as sent. "a%40b.c" and "e%2F..%2F1" each stay one segment,
    // because an encoded slash does not split a segment, and each fills one path variable.
    QTest::newRow("encoded ids stay one segment")
        << "GET"_ba
        << "/calendar/v3/calendars/a%40b.c/events/e%2F..%2F1"_ba << QByteArray() << QByteArray()
        << QByteArray() << K::Conforms << u"calendar.events.get"_s << QString();
    // The row conforms only if every nested member is found: inside objects (start, reminders),
    // inside array elements (attendees[], overrides[]), and under extendedProperties.private. It
    // also shows that a member whose value is null, like colorId, is still accepted.
    QTest::newRow("nested body members")
        << "POST"_ba << events << "sendUpdates=all"_ba << json
        << R"({"summary":"s","start":{"dateTime":"2026-01-01T10:00:00Z","timeZone":"UTC"},"end":{"date":"2026-01-02"},
              "attendees":[{"email":"a@b.c","responseStatus":"accepted"}],"reminders":{"useDefault":false,
              "overrides":[{"method":"popup","minutes":10}]},"extendedProperties":{"private":{"k":"v"}},
              "recurrence":["RRULE:FREQ=DAILY"],"colorId":null})"_ba
        << K::Conforms << u"calendar.events.insert"_s << QString();
    // The path does not name its API. It belongs to people/v1 only through that API's request path
    // prefix.
    QTest::newRow("people get")
        << "GET"_ba
        << "/v1/people/c123"_ba
        << "personFields=names,emailAddresses"_ba << QByteArray() << QByteArray()
        << K::Conforms << u"people.people.get"_s << QString();
    // Here the path variable takes "c123" only. The ":updateContact" suffix must match the
    // method's path template literally.
    QTest::newRow("people custom verb")
        << "PATCH"_ba
        << "/v1/people/c123:updateContact"_ba
        << "updatePersonFields=names"_ba << json
        << R"({"etag":"e","names":[{"givenName":"A","metadata":{"primary":true}}]})"_ba << K::Conforms
        << u"people.people.updateContact"_s << QString();
    QTest::newRow("tasks on the API host")
        << "GET"_ba
        << "/tasks/v1/users/@me/lists"_ba
        << "maxResults=20&pageToken=t"_ba << QByteArray()
        << QByteArray() << K::Conforms << u"tasks.tasklists.list"_s << QString();
    QTest::newRow("blogger on the API host")
        << "GET"_ba
        << "/blogger/v3/blogs/byurl"_ba
        << "url=https%3A%2F%2Fx.example.com%2F"_ba << QByteArray()
        << QByteArray() << K::Conforms << u"blogger.blogs.getByUrl"_s << QString();
    // "generateIds" could fill the file id variable of files/{fileId}. The row expects the literal
    // segment to win.
    QTest::newRow("literal beats variable")
        << "GET"_ba
        << "/drive/v2/files/generateIds"_ba
        << "maxResults=2&space=drive"_ba << QByteArray()
        << QByteArray() << K::Conforms << u"drive.files.generateIds"_s << QString();
    // The path matches through the method's upload paths rather than its plain path. Only the
    // first, JSON part is checked against File, and the charset parameter on that part's type is
    // tolerated.
    QTest::newRow("multipart upload")
        << "POST"_ba
        << "/upload/drive/v2/files"_ba
        << "convert=false&uploadType=multipart"_ba
        << "multipart/related; boundary=b0undary"_ba
        << multipart("application/json; charset=UTF-8", R"({"title":"a.txt","parents":[{"id":"p"}]})")
        << K::Conforms << u"drive.files.insert"_s << QString();
    QTest::newRow("resumable session start")
        << "POST"_ba
        << "/upload/drive/v2/files"_ba
        << "uploadType=resumable"_ba << json
        << R"({"title":"a.bin","mimeType":"application/octet-stream"})"_ba << K::Conforms
        << u"drive.files.insert"_s << QString();
    // In requests() an application/octet-stream body is marked as not recorded. A chunk's bytes
    // are therefore never read as JSON.
    QTest::newRow("resumable session chunk")
        << "PUT"_ba
        << "/upload/drive/v2/files/f1"_ba
        << "uploadType=resumable&upload_id=u1"_ba
        << "application/octet-stream"_ba
        << "bytes"_ba << K::Conforms << u"drive.files.update"_s << QString();
    // Together with the next row, this shows that a PUT on the upload collection conforms only
    // when it carries an upload_id.
    QTest::newRow("resumable create chunk")
        << "PUT"_ba
        << "/upload/drive/v2/files"_ba
        << "uploadType=resumable&upload_id=u1"_ba
        << "application/octet-stream"_ba
        << "bytes"_ba << K::Conforms << u"drive.files.insert"_s << QString();
    QTest::newRow("PUT on the collection without a session")
        << "PUT"_ba
        << "/upload/drive/v2/files"_ba
        << "uploadType=resumable"_ba << json << "{}"_ba << K::Violates << QString() << u"no method"_s;
    QTest::newRow("user info") << "GET"_ba
                               << "/oauth2/v1/userinfo"_ba
                               << "prettyPrint=false"_ba << QByteArray()
                               << QByteArray() << K::Conforms << u"oauth2.userinfo.get"_s << QString();
    // No published description covers the token endpoint; the checker's own table matches it and
    // checks the form members of each grant type.
    QTest::newRow("code exchange")
        << "POST"_ba
        << "/o/oauth2/token"_ba
        << "prettyPrint=false"_ba << form
        << "client_id=i&client_secret=s&code=4%2Fc&redirect_uri=http%3A%2F%2F127.0.0.1%3A8080"
           "&grant_type=authorization_code&code_verifier=v"_ba
        << K::Conforms << u"token endpoint"_s << QString();
    QTest::newRow("refresh") << "POST"_ba
                             << "/o/oauth2/token"_ba
                             << "prettyPrint=false"_ba << form
                             << "client_id=i&client_secret=s&refresh_token=1%2Fr&grant_type=refresh_token"_ba
                             << K::Conforms << u"token endpoint"_s << QString();
    // An unencoded redirect_uri with ":" and "/" in the query still conforms.
    QTest::newRow("consent page")
        << "GET"_ba
        << "/o/oauth2/auth"_ba
        << "client_id=i&redirect_uri=http://127.0.0.1:1&scope=a%20b&response_type=code&login_hint=a%2Bb@c"
           "&state=s&code_challenge=c&code_challenge_method=S256"_ba
        << QByteArray() << QByteArray() << K::Conforms << u"authorization endpoint"_s << QString();
    // An API with no published description is left out with a fixed reason instead of being
    // reported as a violation.
    QTest::newRow("undescribed service")
        << "GET"_ba
        << "/latitude/v1/currentLocation"_ba
        << "granularity=best"_ba << QByteArray() << QByteArray()
        << K::LeftOut << u"the Latitude API was retired; no description of it is published"_s << QString();

    // Requests they refuse.
    QTest::newRow("path of no API") << "GET"_ba
                                    << "/calender/v3/calendars/primary/events"_ba << QByteArray()
                                    << QByteArray() << QByteArray() << K::Violates << QString()
                                    << u"belongs to no API"_s;
    // The prefix picks calendar/v3, but no method template matches the misspelled last segment.
    QTest::newRow("path of no method") << "GET"_ba
                                       << "/calendar/v3/calendars/primary/evnts"_ba << QByteArray()
                                       << QByteArray() << QByteArray() << K::Violates << QString()
                                       << u"no method of calendar/v3 has this path"_s;
    // A path variable needs one non-empty segment, so "//" matches no method.
    QTest::newRow("empty id") << "GET"_ba
                              << "/calendar/v3/calendars//events"_ba << QByteArray() << QByteArray()
                              << QByteArray() << K::Violates << QString() << u"has this path"_s;
    // The problem lists the verbs that do take the path, here POST.
    QTest::newRow("wrong verb") << "PATCH"_ba
                                << "/tasks/v1/lists/l/tasks/t/move"_ba << QByteArray()
                                << QByteArray() << QByteArray() << K::Violates << QString()
                                << u"no method of tasks/v1 takes PATCH on this path (POST do)"_s;
    // "maxResult" is neither declared by the method nor a global item.
    QTest::newRow("undeclared query item")
        << "GET"_ba << events << "maxResult=10"_ba << QByteArray() << QByteArray() << K::Violates
        << u"calendar.events.list"_s << u"query item \"maxResult\" is not declared by calendar.events.list"_s;
    // "destination" is required by calendar.events.move, and the query here is empty.
    QTest::newRow("required query item missing")
        << "POST"_ba << events + "/e1/move" << QByteArray() << QByteArray() << QByteArray() << K::Violates
        << u"calendar.events.move"_s << u"required query item \"destination\""_s;
    // A non-repeated item may come only once, and this applies to global items such as prettyPrint
    // too.
    QTest::newRow("query item twice")
        << "GET"_ba
        << "/oauth2/v1/userinfo"_ba
        << "prettyPrint=false&prettyPrint=true"_ba << QByteArray()
        << QByteArray() << K::Violates << u"oauth2.userinfo.get"_s << u"\"prettyPrint\" is given more than once"_s;
    QTest::newRow("unknown body member")
        << "POST"_ba << events << QByteArray() << json << R"({"summary":"s","colour":"1"})"_ba << K::Violates
        << u"calendar.events.insert"_s << u"body member \"colour\" is not in the request schema Event"_s;
    // The problem names the member by its dotted path and gives the chain of schemas that was
    // followed, starting at Event.
    QTest::newRow("unknown nested member")
        << "PUT"_ba << events + "/e1" << QByteArray() << json << R"({"start":{"dateTme":"x"}})"_ba << K::Violates
        << u"calendar.events.update"_s << u"\"start.dateTme\" is not in the request schema Event (EventDateTime"_s;
    // Each array element is checked on its own. Only the second element fails, and it is reported
    // as "attendees[]".
    QTest::newRow("unknown member in a list")
        << "POST"_ba << events << QByteArray() << json << R"({"attendees":[{"email":"a"},{"emial":"b"}]})"_ba
        << K::Violates << u"calendar.events.insert"_s << u"\"attendees[].emial\""_s;
    // calendar.events.move has no request schema, so any body is a problem, even one that repeats
    // a query item.
    QTest::newRow("body to a method without one")
        << "POST"_ba << events + "/e1/move"
        << "destination=c2"_ba << json << R"({"destination":"c2"})"_ba
        << K::Violates << u"calendar.events.move"_s << u"which takes no request body"_s;
    QTest::newRow("body not JSON") << "POST"_ba << events << QByteArray() << "text/plain"_ba
                                   << "summary=s"_ba
                                   << K::Violates << u"calendar.events.insert"_s << u"not the JSON"_s;
    QTest::newRow("broken JSON") << "POST"_ba << events << QByteArray() << json << R"({"summary":)"_ba
                                 << K::Violates << u"calendar.events.insert"_s << u"not valid JSON"_s;
    // The boundary here is quoted in the header. The check fails because the first part is not
    // JSON, not because the boundary could not be found.
    QTest::newRow("multipart without metadata first")
        << "POST"_ba
        << "/upload/drive/v2/files"_ba
        << "uploadType=multipart"_ba
        << "multipart/related; boundary=\"b0undary\""_ba << multipart("text/plain", "hello") << K::Violates
        << u"drive.files.insert"_s << u"first part is \"text/plain\""_s;
    QTest::newRow("multipart metadata member")
        << "POST"_ba
        << "/upload/drive/v2/files"_ba
        << "uploadType=multipart"_ba
        << "multipart/related; boundary=b0undary"_ba << multipart("application/json", R"({"name":"a"})")
        << K::Violates << u"drive.files.insert"_s << u"body member \"name\" is not in the request schema File"_s;
    // A resumable session start carries the metadata as a plain JSON body, and that body is
    // checked against File just like the JSON part of a multipart upload.
    QTest::newRow("resumable metadata member")
        << "POST"_ba
        << "/upload/drive/v2/files"_ba
        << "uploadType=resumable"_ba << json << R"({"size":"3"})"_ba
        << K::Violates << u"drive.files.insert"_s << u"body member \"size\" is not in the request schema File"_s;
    // upload_id is accepted only on an upload path. On the plain path drive.files.update does not
    // declare it.
    QTest::newRow("session item off the upload path")
        << "PUT"_ba
        << "/drive/v2/files/f1"_ba
        << "upload_id=u1"_ba << QByteArray() << QByteArray()
        << K::Violates << u"drive.files.update"_s << u"\"upload_id\" is not declared"_s;
    // Each grant type has its own set of form members, so a code member in a refresh_token request
    // is refused.
    QTest::newRow("member of the other grant")
        << "POST"_ba
        << "/o/oauth2/token"_ba << QByteArray() << form
        << "client_id=i&client_secret=s&refresh_token=r&code=c&grant_type=refresh_token"_ba << K::Violates
        << u"token endpoint"_s << u"form member \"code\" is not in the refresh_token grant's request"_s;
    // The authorization_code grant requires redirect_uri.
    QTest::newRow("missing form member")
        << "POST"_ba
        << "/o/oauth2/token"_ba << QByteArray() << form
        << "client_id=i&client_secret=s&code=c&grant_type=authorization_code"_ba << K::Violates
        << u"token endpoint"_s << u"required form member \"redirect_uri\" is missing"_s;
    QTest::newRow("other grant") << "POST"_ba
                                 << "/o/oauth2/token"_ba << QByteArray() << form
                                 << "grant_type=password&username=u&password=p"_ba << K::Violates
                                 << u"token endpoint"_s << u"grant_type \"password\""_s;
    QTest::newRow("token form as JSON")
        << "POST"_ba
        << "/o/oauth2/token"_ba << QByteArray() << json << R"({"grant_type":"refresh_token"})"_ba
        << K::Violates << u"token endpoint"_s << u"must be a form"_s;
    // The token endpoint takes prettyPrint in the query but not client_secret.
    QTest::newRow("secret in the token query")
        << "POST"_ba
        << "/o/oauth2/token"_ba
        << "client_secret=s"_ba << form
        << "client_id=i&refresh_token=r&grant_type=refresh_token"_ba << K::Violates << u"token endpoint"_s
        << u"query item \"client_secret\" is not one the token endpoint takes"_s;
    QTest::newRow("token by GET") << "GET"_ba
                                  << "/o/oauth2/token"_ba << QByteArray() << QByteArray()
                                  << QByteArray() << K::Violates << u"token endpoint"_s
                                  << u"takes POST, not GET"_s;
    // The authorization endpoint requires response_type.
    QTest::newRow("consent without response type")
        << "GET"_ba
        << "/o/oauth2/auth"_ba
        << "client_id=i&redirect_uri=http://127.0.0.1:1&scope=a"_ba
        << QByteArray() << QByteArray() << K::Violates << u"authorization endpoint"_s
        << u"required query item \"response_type\" is missing"_s;
}

void ApiCheckTest::requests()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(Verdict::Kind, kind);
    QFETCH(QString, matched);
    QFETCH(QString, problem);

    Request request;
    request.method = method;
    request.path = path;
    request.query = query;
    request.contentType = contentType;
    request.body = body;
    request.bodySize = body.size();
    // This mirrors a media body: the checker then sees only its size. Only bodies with an
    // application/octet-stream type are marked this way.
    request.bodyRecorded = !contentType.startsWith("application/octet-stream");
    const Verdict verdict = m_checker.check(request);
    // On a wrong kind, the failure message shows the problems the checker reported.
    QVERIFY2(verdict.kind == kind, qPrintable(verdict.problems.join(u"; "_s)));
    // LeftOut rows compare the reason and all other rows compare the method. An empty QString in
    // the data stands for "no method matched".
    QCOMPARE(kind == Verdict::Kind::LeftOut ? verdict.reason : verdict.method, matched);
    if (problem.isEmpty()) {
        QCOMPARE(verdict.problems, QStringList());
    } else {
        // A row may expect at most one problem, so extra problems fail the test as well.
        QCOMPARE(verdict.problems.size(), 1);
        QVERIFY2(verdict.problems.first().contains(problem), qPrintable(verdict.problems.first()));
    }
}

// A test's marks leave out what they name, and no more.
void ApiCheckTest::marks()
{
    Record record;
    record.request.method = "GET";
    record.request.path = "/items/1";
    // "/items/1" starts with no API's prefix, so without any mark it violates.
    QCOMPARE(m_checker.check(record).kind, Verdict::Kind::Violates);

    // The made-up-paths mark turns a path of no API into LeftOut, takes its reason from the mark,
    // and reports no problems.
    record.madeUpPaths = u"a made-up resource"_s;
    Verdict verdict = m_checker.check(record);
    QCOMPARE(verdict.kind, Verdict::Kind::LeftOut);
    QCOMPARE(verdict.reason, u"a made-up resource"_s);
    QVERIFY(verdict.problems.isEmpty());

    // Made-up paths do not cover a faulty request to a real API.
    record.request.path = "/calendar/v3/calendars/primary/evnts";
    // This path does belong to calendar/v3, so the made-up-paths mark does not cover it.
    QCOMPARE(m_checker.check(record).kind, Verdict::Kind::Violates);

    // The off-API mark covers even a request that is faulty against a real API.
    record.offApi = u"a hostile id"_s;
    verdict = m_checker.check(record);
    QCOMPARE(verdict.kind, Verdict::Kind::LeftOut);
    QCOMPARE(verdict.reason, u"a hostile id"_s);
}

// What the fake service writes is what the check reads: requests as sent, the test that sent
// them, and the marks in force.
void ApiCheckTest::fakeRecordsRequests()
{
    VantrelTest::FakeService fake;
    QVERIFY(fake.listen());
    // The fallback answers every request with "{}". This lets each send below finish without a
    // network error, whatever its path.
    fake.setFallback([](const VantrelTest::FakeRequest &) { return VantrelTest::FakeResponse::json("{}"); });
    VantrelTest::RetargetingNetworkAccessManagerFactory factory(&fake);
    std::unique_ptr<QNetworkAccessManager> manager(factory.createNetworkAccessManager(nullptr));
    // The Content-Type is set only when there is a body, matching what the token record is later
    // compared against.
    const auto send = [&](const QByteArray &verb, const char *url, const QByteArray &body = {}) {
        QNetworkRequest request(QUrl(QString::fromLatin1(url)));
        if (!body.isEmpty()) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded"_ba);
        }
        QNetworkReply *reply = manager->sendCustomRequest(request, verb, body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        reply->deleteLater();
    };
    send("GET", "https://www.googleapis.com/calendar/v3/calendars/a%40b.c/events?maxResults=5");
    // The mark in force when a request is sent is written into that request's record.
    // setOffApi({}) below clears it for the later sends.
    fake.setOffApi(u"the checker's own test: a path of no method"_s);
    send("GET", "https://www.googleapis.com/calendar/v3/calendars/primary/evnts");
    fake.setOffApi({});
    // The made-up-paths mark stays set for both remaining sends. The token request still conforms
    // because this mark only covers paths that belong to no API.
    fake.setMadeUpPaths(u"the checker's own test: a made-up resource"_s);
    send("GET", "https://www.googleapis.com/made-up/1");
    send("POST", "https://accounts.google.com/o/oauth2/token?prettyPrint=false",
         "client_id=i&client_secret=s&refresh_token=r&grant_type=refresh_token");

    const QString directory = qEnvironmentVariable("VANTREL_API_RECORD_DIR");
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The fake service writes one file per test process, named <program>.<pid>.jsonl, in the
    // record directory.
    QFile file(directory + u'/' + program + u'.' + QString::number(QCoreApplication::applicationPid())
               + u".jsonl"_s);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QList<Record> records;
    // Splitting on '\n' leaves an empty piece after the last line end, and that piece is skipped
    // rather than parsed.
    for (const QByteArray &line : file.readAll().split('\n')) {
        Record record;
        if (!line.isEmpty()) {
            QVERIFY2(parseRecord(line, &record), line.constData());
            // Only this function's records are kept, because the process-wide file can hold
            // records from other functions too.
            if (record.function == "fakeRecordsRequests"_L1) {
                records.append(record);
            }
        }
    }
    // The four records are expected in the order the requests were sent.
    QCOMPARE(records.size(), 4);
    // No data row ran, so the source has no "(tag)" part.
    QCOMPARE(records.at(0).source(), program + u"::fakeRecordsRequests"_s);
    // The path keeps "%40" exactly as it was sent, and the query is stored without its "?".
    QCOMPARE(records.at(0).request.path, "/calendar/v3/calendars/a%40b.c/events"_ba);
    QCOMPARE(records.at(0).request.query, "maxResults=5"_ba);
    QCOMPARE(m_checker.check(records.at(0)).method, u"calendar.events.list"_s);
    QCOMPARE(m_checker.check(records.at(0)).kind, Verdict::Kind::Conforms);
    QCOMPARE(records.at(1).offApi, u"the checker's own test: a path of no method"_s);
    QCOMPARE(m_checker.check(records.at(1)).kind, Verdict::Kind::LeftOut);
    QVERIFY(records.at(2).offApi.isEmpty());
    // This record carries no off-API mark; the made-up-paths mark alone leaves it out.
    QCOMPARE(m_checker.check(records.at(2)).kind, Verdict::Kind::LeftOut);
    QCOMPARE(records.at(3).request.body, "client_id=i&client_secret=s&refresh_token=r&grant_type=refresh_token"_ba);
    QCOMPARE(records.at(3).request.contentType, "application/x-www-form-urlencoded"_ba);
    // This is the token request, sent while the made-up-paths mark was still set. It conforms
    // because its path matches the token endpoint.
    QCOMPARE(m_checker.check(records.at(3)).kind, Verdict::Kind::Conforms);
}

// The suite's check run as the suite runs it: over nothing recorded it fails and says why.
void ApiCheckTest::recordFolder_data()
{
    QTest::addColumn<bool>("exists");
    // A null value means no record file is written. An empty but non-null value writes an empty
    // file.
    QTest::addColumn<QByteArray>("content"); // of a record file; none when null
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // part of what the check writes to stderr

    // The record line deliberately has no line end. Alone, it is treated as a line still being
    // written.
    const QByteArray request = R"({"test":"tst_x","function":"f","tag":"","method":"GET",)"
                               R"("path":"/calendar/v3/calendars/primary/events","query":"","contentType":"","bodySize":0})";
    QTest::newRow("missing folder") << false << QByteArray() << 1 << u"does not exist"_s;
    QTest::newRow("empty folder") << true << QByteArray() << 1 << u"holds no recorded request"_s;
    QTest::newRow("empty record file") << true << ""_ba << 1 << u"holds no recorded request"_s;
    // The checker skips this unfinished last line, so the folder counts as holding no request and
    // the run fails.
    QTest::newRow("only a line still being written") << true << request << 1 << u"holds no recorded request"_s;
    // With its line end, the record is read. It is a conforming GET, so the run exits 0 and writes
    // nothing to stderr.
    QTest::newRow("one request") << true << QByteArray(request + '\n') << 0 << QString();
}

void ApiCheckTest::recordFolder()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString folder = base.filePath(u"records"_s);
    if (exists) {
        QVERIFY(QDir().mkpath(folder));
    }
    if (!content.isNull()) {
        QFile file(folder + u"/tst_x.1.jsonl"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QProcess check;
    // The checker runs as the suite runs it, as a separate program. VANTREL_APICHECK_PROGRAM is
    // supplied by the build.
    check.start(QStringLiteral(VANTREL_APICHECK_PROGRAM), {QStringLiteral(VANTREL_API_DESCRIPTION), folder});
    QVERIFY(check.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(check.readAllStandardError());
    QCOMPARE(check.exitStatus(), QProcess::NormalExit);
    // On a wrong exit code, the failure message shows what the checker wrote to stderr.
    QVERIFY2(check.exitCode() == exitCode, qPrintable(errors));
    if (message.isEmpty()) {
        // A successful run must stay silent on stderr; record errors are written there.
        QCOMPARE(errors, QString());
    } else {
        QVERIFY2(errors.contains(message), qPrintable(errors));
        // The error must name the folder it was given.
        QVERIFY2(errors.contains(folder), qPrintable(errors));
    }
}

// A QCoreApplication suffices here. It provides the event loop that QSignalSpy::wait needs and the
// program path and process id used to name the record file.
QTEST_GUILESS_MAIN(ApiCheckTest)
#include "tst_apicheck.moc"
