// The person and photo jobs against the loopback fake service: what they send, how they page and
// retry, and how they end.
#include "jsonhelpers.h"
#include "peoplejobtest.h"

#include "logcapture.h"
#include <vantrel/people/peopleservice.h>
#include <vantrel/people/person.h>
#include <vantrel/people/personcreatejob.h>
#include <vantrel/people/persondeletejob.h>
#include <vantrel/people/personfetchjob.h>
#include <vantrel/people/personmodifyjob.h>
#include <vantrel/people/personphotodeletejob.h>
#include <vantrel/people/personphotoupdatejob.h>

#include <QJsonArray>

#include <memory>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace VantrelTest;
using namespace PeopleTest;
using namespace Qt::Literals::StringLiterals;

/// One change an application makes to a contact.
using ContactEdit = std::function<void(Cardel::Addressee &)>;

// Registering these types lets the data functions below carry them as QTest columns and lets
// QFETCH read them back.
Q_DECLARE_METATYPE(ContactEdit)
Q_DECLARE_METATYPE(Cardel::Addressee)
Q_DECLARE_METATYPE(VantrelTest::FakeResponse)

namespace {

// Listing requests go to this path. The routes below add query items to it so that particular
// pages of a run can be told apart.
const QString connectionsPath = u"/v1/people/me/connections"_s;

// The personFields value every read is expected to send. Comparing against the service's own list
// keeps the tests from depending on which fields it names.
QString readMask()
{
    return PeopleService::allPersonFields();
}

// One connections page holding persons @p first to @p last, a total, and a next page or a sync token.
FakeResponse page(int first, int last, const QByteArray &next, const QByteArray &syncToken = {})
{
    QJsonArray connections;
    for (int i = first; i <= last; ++i) {
        connections.append(QJsonObject{{"resourceName"_L1, u"people/c%1"_s.arg(i)},
                                       {"names"_L1, QJsonArray{QJsonObject{{"givenName"_L1, u"P%1"_s.arg(i)}}}}});
    }
    // The fixed 30 is what listingPages expects as the total in every progress report.
    QJsonObject body{{"connections"_L1, connections}, {"totalItems"_L1, 30}};
    // An empty next leaves out nextPageToken, which is how a page marks itself as the last one of
    // a listing.
    if (!next.isEmpty()) {
        body.insert("nextPageToken"_L1, QString::fromLatin1(next));
    }
    // Only a page that carries a token hands one out. page(5, 5, {}, "sync-3") is therefore both
    // the last page and the token source.
    if (!syncToken.isEmpty()) {
        body.insert("nextSyncToken"_L1, QString::fromLatin1(syncToken));
    }
    return FakeResponse::json(QJsonDocument(body).toJson());
}

// A person with one given name and an etag of "%etag-" followed by that name. modify checks that
// this etag reaches the body unchanged. An empty resourceName stands for a person not yet created.
QSharedPointer<Person> person(const QString &resourceName, const QString &givenName)
{
    auto p = QSharedPointer<Person>::create();
    p->setResourceName(resourceName);
    p->setEtag(u"%etag-"_s + givenName);
    Name name;
    name.setGivenName(givenName);
    p->addName(name);
    return p;
}

FakeResponse personReply(const QString &resourceName)
{
    // The smallest object a single-person reply can be. The jobs' items take their resource names
    // from it.
    return FakeResponse::json(QJsonDocument(QJsonObject{{"resourceName"_L1, resourceName}}).toJson());
}

// The error argument is raw JSON spliced in as the value of "error", and the reply is sent with
// status 400. The token-refusal tests pass the reason objects through this.
FakeResponse syncTokenRefusal(const QByteArray &error)
{
    return FakeResponse::json(R"({"error": )" + error + "}", 400);
}

} // namespace

// Each slot drives real jobs against the fake service. It then checks the items, errors and
// signals on the job side, and the recorded requests on the wire side.
class PersonJobsTest : public PeopleTest::JobTest
{
    Q_OBJECT

private Q_SLOTS:
    // Three pages and five persons. The second page's token holds '+', '/' and '=', so the route
    // at the third step matches only if the job percent-encodes it as p3%2B%2F%3D.
    void listingPages()
    {
        service()->addRoute("GET", connectionsPath, page(1, 2, "p2"));
        service()->addRoute("GET", connectionsPath + u"?pageToken=p2"_s, page(3, 4, "p3+/="));
        service()->addRoute("GET", connectionsPath + u"?pageToken=p3%2B%2F%3D"_s, page(5, 5, {}, "sync-3"));

        PersonFetchJob job(account());
        job.setSyncToken(u"old&token"_s);
        QSignalSpy progress(&job, &Job::progress);
        QSignalSpy received(&job, &PersonFetchJob::receivedSyncTokenChanged);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(resourceNames<Person>(job.items()),
                 (QStringList{u"people/c1"_s, u"people/c2"_s, u"people/c3"_s, u"people/c4"_s, u"people/c5"_s}));
        // The token received from the last page is kept apart from the one sent. The sent one
        // stays "old&token", and the received one changes once, at the end.
        QCOMPARE(job.receivedSyncToken(), u"sync-3"_s);
        QCOMPARE(received.size(), 1);
        QCOMPARE(job.syncToken(), u"old&token"_s);

        // Two reports come for three pages. In each, the second argument stays 0 and the third
        // carries the totalItems of 30 written by page().
        QCOMPARE(progress.size(), 2);
        for (const auto &report : std::as_const(progress)) {
            QCOMPARE(report.at(1).toInt(), 0);
            QCOMPARE(report.at(2).toInt(), 30);
        }

        const auto sent = requests();
        QCOMPARE(sent.size(), 3);
        // Every page repeats the first request's items and adds only pageToken. The third request
        // carries the pageToken decoded back to "p3+/=".
        const QueryItems first{{u"personFields"_s, readMask()}, {u"requestSyncToken"_s, u"true"_s}, {u"syncToken"_s, u"old&token"_s}};
        QCOMPARE(serviceItems(sent.at(0)), first);
        QCOMPARE(serviceItems(sent.at(1)), (first + QueryItems{{u"pageToken"_s, u"p2"_s}}));
        QCOMPARE(serviceItems(sent.at(2)), (first + QueryItems{{u"pageToken"_s, u"p3+/="_s}}));
        for (const auto &request : sent) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.url.path(), connectionsPath);
            // Every request names people.googleapis.com as its host, even though it reaches the
            // loopback service.
            QCOMPARE(request.header("Host"), QByteArray("people.googleapis.com"));
        }
    }

    // A run that ends in an error hands out no sync token, neither its first page's nor its
    // last's: the one of the run before stays, unchanged as far as the property tells.
    void failedRunKeepsTheEarlierSyncToken_data()
    {
        // Both failures come on the second page of the second run: one is an HTML body with status
        // 200, the other a JSON server error with status 500.
        QTest::addColumn<FakeResponse>("failure");
        QTest::addColumn<int>("error");
        QTest::newRow("html") << FakeResponse::text("<html></html>", 200, "text/html") << int(BadResponse);
        QTest::newRow("server error") << FakeResponse::json(R"({"error": {"code": 500, "message": "Backend Error"}})", 500)
                                      << int(HttpServerError);
    }
    void failedRunKeepsTheEarlierSyncToken()
    {
        QFETCH(FakeResponse, failure);
        QFETCH(int, error);
        // The responses in the list are served in turn. The first run gets a single page with
        // sync-1. The restarted run gets a first page with sync-2 and a pointer to p2, which then
        // fails.
        service()->addRoute("GET", connectionsPath, QList<FakeResponse>{page(1, 1, {}, "sync-1"), page(1, 1, "p2", "sync-2")});
        service()->addRoute("GET", connectionsPath + u"?pageToken=p2"_s, failure);
        PersonFetchJob job(account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.receivedSyncToken(), u"sync-1"_s);

        // The spy starts after the first run, so it counts only signals from the failed run.
        QSignalSpy received(&job, &PersonFetchJob::receivedSyncTokenChanged);
        job.restart();
        QVERIFY(runToEnd(&job));
        QCOMPARE(int(job.error()), error);
        // The failed run keeps the persons it read before the error, just c1 from its first page.
        // Its sync-2 is still not handed out.
        QCOMPARE(resourceNames<Person>(job.items()), QStringList{u"people/c1"_s});
        QCOMPARE(job.receivedSyncToken(), u"sync-1"_s);
        QCOMPARE(received.size(), 0);
        // That is one request for the first run and two for the failed one.
        QCOMPARE(requests().size(), 3);
    }

    // A fetch by resource name reads that one person. It asks only for personFields, requests no
    // sync token and receives none.
    void onePerson()
    {
        service()->addRoute("GET", u"/v1/people/c7"_s, personReply(u"people/c7"_s));
        PersonFetchJob job(u"people/c7"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(resourceNames<Person>(job.items()), QStringList{u"people/c7"_s});
        QCOMPARE(job.receivedSyncToken(), QString());
        QCOMPARE(requests().size(), 1);
        QCOMPARE(serviceItems(requests().first()), (QueryItems{{u"personFields"_s, readMask()}}));
        QCOMPARE(requests().first().header("Host"), QByteArray("people.googleapis.com"));
    }

    // Setting an empty token on a job that has none emits nothing, and neither does setting a
    // token it already holds. So a, a, b gives two signals.
    void setSyncTokenSignals()
    {
        PersonFetchJob job(account());
        QSignalSpy changed(&job, &PersonFetchJob::syncTokenChanged);
        job.setSyncToken(QString());
        QCOMPARE(changed.size(), 0);
        job.setSyncToken(u"a"_s);
        job.setSyncToken(u"a"_s);
        QCOMPARE(changed.size(), 1);
        job.setSyncToken(u"b"_s);
        QCOMPARE(changed.size(), 2);
        // The job sends its listing without being run (see oneRequestInFlight), so a page is
        // routed and the run finished before the job goes out of scope.
        service()->addRoute("GET", connectionsPath, page(1, 1, {}));
        QVERIFY(runToEnd(&job));
    }

    // A refused token: the listing starts over without it, once, and keeps nothing of the refused run.
    void syncTokenRefused_data()
    {
        QTest::addColumn<QByteArray>("refusal");
        QTest::newRow("invalid argument") << QByteArray(R"({"code": 400, "status": "INVALID_ARGUMENT"})");
        QTest::newRow("expired, second reason")
            << QByteArray(R"({"code": 400, "status": "FAILED_PRECONDITION", "details": [{"reason": "OTHER"},
                              {"reason": "EXPIRED_SYNC_TOKEN"}]})");
    }

    // Trace: old+first page gives c1 and c2. old+p2 is refused. The job then lists again from the
    // start without a token: c1 and c2 from f2, then c3 with "fresh". Only the second listing's
    // three persons remain.
    void syncTokenRefused()
    {
        QFETCH(QByteArray, refusal);
        // The token is good for the first page and refused on the second.
        service()->addRoute("GET", connectionsPath + u"?syncToken=old"_s, page(1, 2, "p2"));
        service()->addRoute("GET", connectionsPath + u"?syncToken=old&pageToken=p2"_s, syncTokenRefusal(refusal));
        service()->addRoute("GET", connectionsPath, page(1, 2, "f2"));
        service()->addRoute("GET", connectionsPath + u"?pageToken=f2"_s, page(3, 3, {}, "fresh"));

        PersonFetchJob job(account());
        job.setSyncToken(u"old"_s);
        QSignalSpy changed(&job, &PersonFetchJob::syncTokenChanged);
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(resourceNames<Person>(job.items()), (QStringList{u"people/c1"_s, u"people/c2"_s, u"people/c3"_s}));
        QCOMPARE(job.syncToken(), QString());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(job.receivedSyncToken(), u"fresh"_s);

        const auto sent = requests();
        QCOMPARE(sent.size(), 4);
        // The third request is the restart: personFields and requestSyncToken, with no syncToken
        // and no pageToken.
        QCOMPARE(serviceItems(sent.at(2)),
                 (QueryItems{{u"personFields"_s, readMask()}, {u"requestSyncToken"_s, u"true"_s}}));
    }

    // 400s that are not about a token the job sent end the job with the core's error, at once.
    void badRequestNotRetried_data()
    {
        QTest::addColumn<QString>("syncToken");
        QTest::addColumn<QString>("resourceName");
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<int>("expectedRequests");
        // The same body counts as a token refusal in syncTokenRefused. Here it is sent where no
        // token was sent, or where the token is already gone.
        const QByteArray invalid = R"({"code": 400, "status": "INVALID_ARGUMENT"})";
        // This row has a token, but the only reason is BAD_FIELD and there is no status, so
        // nothing points at the token and the first 400 ends the job.
        QTest::newRow("other reasons") << u"old"_s << QString()
                                       << QByteArray(R"({"code": 400, "details": [{"reason": "BAD_FIELD"}]})") << 1;
        QTest::newRow("no token sent") << QString() << QString() << invalid << 1;
        QTest::newRow("one person") << QString() << u"people/c1"_s << invalid << 1;
        // The first refusal drops "old" and retries. The fallback refuses the retry too, and since
        // no token is left the job stops after two requests instead of looping.
        QTest::newRow("refused again without the token") << u"old"_s << QString() << invalid << 2;
    }

    void badRequestNotRetried()
    {
        QFETCH(QString, syncToken);
        QFETCH(QString, resourceName);
        QFETCH(QByteArray, refusal);
        QFETCH(int, expectedRequests);
        // The fallback answers every request, of any path or query, with the same 400, so each row
        // sees only refusals.
        service()->setFallback([refusal](const FakeRequest &) { return syncTokenRefusal(refusal); });

        // A non-empty resourceName gives the single-person fetch, which sends no sync token even
        // when one is set on it.
        std::unique_ptr<PersonFetchJob> job(resourceName.isEmpty() ? new PersonFetchJob(account())
                                                                   : new PersonFetchJob(resourceName, account()));
        job->setSyncToken(syncToken);
        LogCapture log;
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), HttpBadRequest);
        // The message comes from the job's error handling, not from the reply, because the fake
        // body holds no "message".
        QCOMPARE(job->errorString(), u"Bad request."_s);
        QCOMPARE(requests().size(), expectedRequests);
    }

    // Replies that carry no persons are failures, not empty listings.
    void unusableReplies_data()
    {
        // Each row builds a job, names the one route its request must hit, and gives a reply of
        // status 200 that holds no usable person.
        QTest::addColumn<JobFactory>("makeJob");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("reply");

        // The factories hand out raw pointers, and unusableReplies takes ownership in a
        // unique_ptr.
        const auto listing = [](const AccountPtr &a) -> Job * { return new PersonFetchJob(a); };
        const auto single = [](const AccountPtr &a) -> Job * { return new PersonFetchJob(u"people/c1"_s, a); };
        const auto create = [](const AccountPtr &a) -> Job * { return new PersonCreateJob(person({}, u"A"_s), a); };
        const auto modify = [](const AccountPtr &a) -> Job * {
            return new PersonModifyJob(person(u"people/c1"_s, u"A"_s), a);
        };
        const auto photo = [](const AccountPtr &a) -> Job * {
            return new PersonPhotoUpdateJob(u"people/c1"_s, "img", a);
        };
        const auto photoDelete = [](const AccountPtr &a) -> Job * {
            return new PersonPhotoDeleteJob(u"people/c1"_s, a);
        };
        const FakeResponse html = FakeResponse::text("<html>Service unavailable</html>", 200, "text/html");
        // A JSON array parses, but it is not an object, so it must not pass for an empty listing.
        const FakeResponse array = FakeResponse::json("[{}]");
        QTest::newRow("listing, html") << JobFactory(listing) << QByteArray("GET") << connectionsPath << html;
        QTest::newRow("listing, array") << JobFactory(listing) << QByteArray("GET") << connectionsPath << array;
        // The body stops after the key, so it fails to parse at all.
        QTest::newRow("one person, garbage") << JobFactory(single) << QByteArray("GET") << u"/v1/people/c1"_s
                                             << FakeResponse::json("{\"resourceName\":");
        QTest::newRow("create, html") << JobFactory(create) << QByteArray("POST") << u"/v1/people:createContact"_s
                                      << html;
        QTest::newRow("create, array") << JobFactory(create) << QByteArray("POST") << u"/v1/people:createContact"_s
                                       << array;
        QTest::newRow("modify, array") << JobFactory(modify) << QByteArray("PATCH")
                                       << u"/v1/people/c1:updateContact"_s << array;
        QTest::newRow("photo, html") << JobFactory(photo) << QByteArray("PATCH")
                                     << u"/v1/people/c1:updateContactPhoto"_s << html;
        QTest::newRow("photo, array") << JobFactory(photo) << QByteArray("PATCH")
                                      << u"/v1/people/c1:updateContactPhoto"_s << array;
        // photoDelete shows that an object without "person" is accepted. A bare number is not an
        // object, so it fails.
        QTest::newRow("photo delete, number") << JobFactory(photoDelete) << QByteArray("DELETE")
                                              << u"/v1/people/c1:deleteContactPhoto"_s << FakeResponse::json("42");
    }

    void unusableReplies()
    {
        QFETCH(JobFactory, makeJob);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(FakeResponse, reply);
        service()->addRoute(method, path, reply);
        LogCapture log;
        std::unique_ptr<Job> job(makeJob(account()));
        QVERIFY(runToEnd(job.get()));
        // One request per job: none of these failures is retried.
        QCOMPARE(requests().size(), 1);
        QCOMPARE(job->error(), BadResponse);
        QVERIFY(!job->errorString().isEmpty());
    }

    // Names that would take the request, with the user's token, to another resource are refused
    // before anything is sent.
    void foreignResourceNames_data()
    {
        QTest::addColumn<JobFactory>("makeJob");
        // Dot segments, an empty identifier, another collection, a missing prefix and a prefix
        // that is not at the start. Eight names for each of five job kinds give forty rows.
        const QStringList names{u"people/../contactGroups/x"_s, u"people/c1/../../v1/x"_s, u"people/.."_s,
                                u"people/."_s, u"people/"_s, u"contactGroups/g1"_s, u"people"_s, u"x/people/c1"_s};
        for (const QString &name : names) {
            // addRow formats the row name, so each failing row names its job kind and the name it
            // refused.
            QTest::addRow("fetch %s", qPrintable(name))
                << JobFactory([name](const AccountPtr &a) -> Job * { return new PersonFetchJob(name, a); });
            QTest::addRow("modify %s", qPrintable(name)) << JobFactory([name](const AccountPtr &a) -> Job * {
                return new PersonModifyJob(person(name, u"A"_s), a);
            });
            QTest::addRow("delete %s", qPrintable(name))
                << JobFactory([name](const AccountPtr &a) -> Job * { return new PersonDeleteJob(name, a); });
            QTest::addRow("photo %s", qPrintable(name)) << JobFactory([name](const AccountPtr &a) -> Job * {
                return new PersonPhotoUpdateJob(name, "img", a);
            });
            QTest::addRow("photo delete %s", qPrintable(name)) << JobFactory([name](const AccountPtr &a) -> Job * {
                return new PersonPhotoDeleteJob(name, a);
            });
        }
        // A null person has no resource name: refused like a foreign one, never dereferenced.
        QTest::newRow("delete null person") << JobFactory([](const AccountPtr &a) -> Job * {
            return new PersonDeleteJob(QSharedPointer<Person>(), a);
        });
        QTest::newRow("delete null person in a list") << JobFactory([](const AccountPtr &a) -> Job * {
            return new PersonDeleteJob(QList<QSharedPointer<Person>>{QSharedPointer<Person>()}, a);
        });
        QTest::newRow("modify null person") << JobFactory([](const AccountPtr &a) -> Job * {
            return new PersonModifyJob(QSharedPointer<Person>(), a);
        });
    }

    // A ":" in a person's identifier stays inside its segment: it cannot turn the request into
    // another method of the collection.
    void colonStaysInTheIdentifier()
    {
        service()->setOffApi(u"a person identifier holding a colon"_s);
        // Any request gets an empty object back, so both jobs succeed on whatever path they
        // produce. The paths are what gets checked.
        service()->setFallback([](const FakeRequest &) { return FakeResponse::json("{}"); });
        PersonDeleteJob remove(u"people/c1:batchDeleteContacts"_s, account());
        QVERIFY(runToEnd(&remove));
        PersonFetchJob fetch(u"people/c1:batchGetContacts"_s, account());
        QVERIFY(runToEnd(&fetch));
        service()->setOffApi({});
        QCOMPARE(remove.error(), NoFailure);
        QCOMPARE(fetch.error(), NoFailure);
        const auto sent = requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).method, QByteArray("DELETE"));
        // Inside the identifier the colon is sent as %3A, while the ":deleteContact" the job
        // appends keeps a literal colon. This keeps the method the job chose the only one the
        // service sees.
        QCOMPARE(sent.at(0).url.path(QUrl::FullyEncoded), u"/v1/people/c1%3AbatchDeleteContacts:deleteContact"_s);
        // The fetch has no method suffix, so its path ends at the encoded identifier.
        QCOMPARE(sent.at(1).url.path(QUrl::FullyEncoded), u"/v1/people/c1%3AbatchGetContacts"_s);
    }

    void nullPersonIsNotCreated()
    {
        // A null person ends the create job with Unclassified before anything is sent.
        PersonCreateJob job(QSharedPointer<Person>(), account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), Unclassified);
        QCOMPARE(requests().size(), 0);
    }

    void foreignResourceNames()
    {
        QFETCH(JobFactory, makeJob);
        LogCapture log;
        std::unique_ptr<Job> job(makeJob(account()));
        QVERIFY(runToEnd(job.get()));
        QCOMPARE(job->error(), Unclassified);
        QCOMPARE(job->errorString(), u"An identifier of the request cannot be written into its address."_s);
        // The short wait lets a request that was sent late reach the service before the count of
        // zero is taken.
        QTest::qWait(20);
        QCOMPARE(requests().size(), 0);
    }

    void create()
    {
        // Two replies served in order, so the first create gets people/c1 and the second gets
        // people/c2.
        service()->addRoute("POST", u"/v1/people:createContact"_s,
                            QList<FakeResponse>{personReply(u"people/c1"_s), personReply(u"people/c2"_s)});
        const QList<QSharedPointer<Person>> persons{person({}, u"Ann"_s), person({}, u"Bob"_s)};
        PersonCreateJob job(persons, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(resourceNames<Person>(job.items()), (QStringList{u"people/c1"_s, u"people/c2"_s}));

        const auto sent = requests();
        QCOMPARE(sent.size(), 2);
        // Each person gets its own POST, in list order, with no query items and a JSON body equal
        // to that person's toJSON().
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(sent.at(i).method, QByteArray("POST"));
            QCOMPARE(sent.at(i).url.path(), u"/v1/people:createContact"_s);
            QVERIFY(serviceItems(sent.at(i)).isEmpty());
            QCOMPARE(sent.at(i).header("Host"), QByteArray("people.googleapis.com"));
            QVERIFY(sent.at(i).header("Content-Type").startsWith("application/json"));
            QCOMPARE(bodyObject(sent.at(i)), persons.at(i)->toJSON().toObject());
        }
    }

    void createStopsAtFailureAndResumes()
    {
        // The first reply is text/html with status 200, so Ann's creation fails. The two person
        // replies are left for the restart.
        service()->addRoute("POST", u"/v1/people:createContact"_s,
                            QList<FakeResponse>{FakeResponse::text("oops", 200, "text/html"),
                                                personReply(u"people/c1"_s), personReply(u"people/c2"_s)});
        const QList<QSharedPointer<Person>> persons{person({}, u"Ann"_s), person({}, u"Bob"_s)};
        PersonCreateJob job(persons, account());
        LogCapture log;
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), BadResponse);
        QCOMPARE(job.errorString(), u"Invalid response content type"_s);
        // Even after a wait, only Ann's request exists: Bob is not sent once an earlier person has
        // failed.
        QTest::qWait(50);
        QCOMPARE(requests().size(), 1);

        job.restart();
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(resourceNames<Person>(job.items()), (QStringList{u"people/c1"_s, u"people/c2"_s}));
        const auto sent = requests();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(bodyObject(sent.at(1)), persons.at(0)->toJSON().toObject());
        QCOMPARE(bodyObject(sent.at(2)), persons.at(1)->toJSON().toObject());
    }

    void oneRequestInFlight()
    {
        // The c1 delete is answered only after 300 ms.
        service()->addRoute("DELETE", u"/v1/people/c1:deleteContact"_s, FakeResponse::json("{}").delayed(300));
        service()->addRoute("DELETE", u"/v1/people/c2:deleteContact"_s, FakeResponse::json("{}"));
        PersonDeleteJob job(QList<QString>{u"people/c1"_s, u"people/c2"_s}, account());
        QVERIFY(service()->waitForRequests(1));
        // At 150 ms the first reply is still pending, and the c2 delete has not been sent. The job
        // waits for each reply before its next request.
        QTest::qWait(150);
        QCOMPARE(requests().size(), 1);
        QVERIFY(runToEnd(&job));
        // Once c1 is answered, c2 follows, giving two requests in all.
        QCOMPARE(requests().size(), 2);
    }

    void modify()
    {
        service()->addRoute("PATCH", u"/v1/people/c1:updateContact"_s, personReply(u"people/c1"_s));
        auto ann = person(u"people/c1"_s, u"Ann"_s);
        Skill skill;
        skill.setValue(u"Welding"_s);
        ann->addSkill(skill);
        FileAs fileAs;
        fileAs.setValue(u"Smith, Ann"_s);
        ann->addFileAs(fileAs);
        ContactGroupMembership group;
        group.setContactGroupResourceName(u"contactGroups/myContacts"_s);
        // The membership names a contact group, so "memberships" stays in the update mask (see
        // modifyNamesMembershipsWithAGroup) and the mask equals the full updatable list.
        ann->addMembership(MembershipDefinition{{}, group, {}});

        PersonModifyJob job(ann, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(resourceNames<Person>(job.items()), QStringList{u"people/c1"_s});

        QCOMPARE(requests().size(), 1);
        const FakeRequest sent = requests().first();
        QCOMPARE(sent.method, QByteArray("PATCH"));
        QCOMPARE(serviceItems(sent), (QueryItems{{u"updatePersonFields"_s, PeopleService::allUpdatablePersonFields()}}));
        QCOMPARE(sent.header("If-Match"), QByteArray("*"));
        QCOMPARE(sent.header("Host"), QByteArray("people.googleapis.com"));
        QVERIFY(sent.header("Content-Type").startsWith("application/json"));
        const QJsonObject body = bodyObject(sent);
        // The body is exactly the person's JSON, so skills and fileAses are sent whole.
        QCOMPARE(body, ann->toJSON().toObject());
        QCOMPARE(body.value("etag"_L1).toString(), u"%etag-Ann"_s);
        QVERIFY(body.contains("skills"_L1));
        QVERIFY(body.contains("fileAses"_L1));
    }

    // A contact linked to a profile reads the profile's entries along with its own; the update
    // sends the contact's own entries only (from its source or made here), with the primary mark
    // they have, and one entry of each field the contact keeps one of.
    void modifySendsOwnEntries()
    {
        // Trace of what survives into the body. Names keep only the sourcePrimary "Contact". Of
        // the biographies, the profile's is dropped and "mine" is the one kept. Genders, birthdays
        // and urls come only from profiles and vanish. E-mails keep the contact's and the new
        // address. The membership stays, without its source.
        service()->addRoute("PATCH", u"/v1/people/c1:updateContact"_s, personReply(u"people/c1"_s));
        const auto linked = Person::fromJSON(obj(R"({"resourceName": "people/c1", "etag": "%e1",
            "names": [{"metadata": {"primary": true, "source": {"type": "PROFILE", "id": "9"}}, "givenName": "Profile"},
                      {"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT", "id": "1"}}, "givenName": "Contact"},
                      {"metadata": {"source": {"type": "CONTACT", "id": "1"}}, "givenName": "Second"}],
            "biographies": [{"metadata": {"source": {"type": "PROFILE"}}, "value": "profile's"}, {"value": "mine"},
                            {"value": "another"}],
            "genders": [{"metadata": {"source": {"type": "PROFILE"}}, "value": "female"},
                        {"metadata": {"source": {"type": "DOMAIN_PROFILE"}}, "value": "female"}],
            "birthdays": [{"metadata": {"source": {"type": "PROFILE"}}, "text": "only the profile's"}],
            "emailAddresses": [{"metadata": {"primary": true, "source": {"type": "PROFILE", "id": "9"}},
                                "value": "profile@example.org"},
                               {"metadata": {"source": {"type": "CONTACT", "id": "1"}}, "value": "own@example.org"},
                               {"value": "new@example.org"}],
            "urls": [{"metadata": {"source": {"type": "DOMAIN_PROFILE"}}, "value": "https:\/\/d.example.org\/"}],
            "memberships": [{"metadata": {"source": {"type": "CONTACT", "id": "1"}},
                             "contactGroupMembership": {"contactGroupResourceName": "contactGroups/myContacts"}}]})"));
        // A primary mark set here reaches the service too.
        PhoneNumber phone;
        phone.setValue(u"555-0100"_s);
        FieldMetadata primary;
        primary.setSourcePrimary(true);
        phone.setMetadata(primary);
        // The phone number is added on the client and has no source. It is sent with the
        // sourcePrimary mark it was given.
        linked->addPhoneNumber(phone);

        PersonModifyJob job(linked, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const FakeRequest sent = requests().value(0);
        QCOMPARE(serviceItems(sent), (QueryItems{{u"updatePersonFields"_s, PeopleService::allUpdatablePersonFields()}}));
        // The source metadata is gone from every entry that is sent, while a sourcePrimary mark is
        // kept. The top-level metadata is written as an empty object.
        QJsonObject expected = obj(R"({"resourceName": "people/c1", "etag": "%e1", "metadata": {},
            "names": [{"givenName": "Contact", "metadata": {"sourcePrimary": true}}],
            "emailAddresses": [{"value": "own@example.org"}, {"value": "new@example.org"}],
            "phoneNumbers": [{"value": "555-0100", "metadata": {"sourcePrimary": true}}],
            "memberships": [{"contactGroupMembership": {"contactGroupResourceName": "contactGroups/myContacts"}}]})");
        // Index 1 is "mine", because the profile's biography is at index 0. Using its toJSON()
        // lets the expected value follow however that entry writes itself.
        expected.insert("biographies"_L1, QJsonArray{linked->biographies().at(1).toJSON()});
        QCOMPARE(text(bodyObject(sent)), text(expected));
    }

    // The service refuses an update of "memberships" that names no contact group.
    void modifyNamesMembershipsWithAGroup_data()
    {
        // The "named" column says whether the mask keeps "memberships".
        QTest::addColumn<QByteArray>("memberships");
        QTest::addColumn<bool>("named");
        QTest::newRow("none") << QByteArray("[]") << false;
        QTest::newRow("a contact group")
            << QByteArray(R"([{"contactGroupMembership": {"contactGroupResourceName": "contactGroups/friends"}}])") << true;
        // Only a contactGroupMembership names a group, so a domain membership alone drops the
        // field.
        QTest::newRow("the viewer's domain only")
            << QByteArray(R"([{"domainMembership": {"inViewerDomain": true}}])") << false;
        // A group from a PROFILE source is not one of the contact's own entries, so it does not
        // keep "memberships" either.
        QTest::newRow("a group of another source")
            << QByteArray(R"([{"metadata": {"source": {"type": "PROFILE"}},
                               "contactGroupMembership": {"contactGroupResourceName": "contactGroups/friends"}}])")
            << false;
    }

    void modifyNamesMembershipsWithAGroup()
    {
        QFETCH(QByteArray, memberships);
        QFETCH(bool, named);
        service()->addRoute("PATCH", u"/v1/people/c1:updateContact"_s, personReply(u"people/c1"_s));
        // The row's array is spliced in as the value of "memberships" in a person read from JSON.
        const auto ann = Person::fromJSON(obj(QByteArray(R"({"resourceName": "people/c1", "names": [{"givenName": "Ann"}],
                                                  "memberships": )"
                                                         + memberships + "}")
                                                  .constData()));
        PersonModifyJob job(ann, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        // The expected mask is the full updatable list, minus "memberships" when no own entry
        // names a group. Everything else in the list keeps its order.
        QStringList mask = PeopleService::allUpdatablePersonFields().split(u',');
        if (!named) {
            mask.removeOne(u"memberships"_s);
        }
        QCOMPARE(serviceItems(requests().value(0)), (QueryItems{{u"updatePersonFields"_s, mask.join(u',')}}));
    }

    // A contact written back through the contacts model sends what the contact holds, and keeps
    // what it did not change.
    void modifyWritesBackTheContact_data()
    {
        // A row with a person fills the contact at run time, so its contact column is left empty.
        QTest::addColumn<QByteArray>("person");         // as read; empty: made from the contact
        QTest::addColumn<Cardel::Addressee>("contact"); // the application's, for a person made from it
        QTest::addColumn<ContactEdit>("edit");
        // Only the members named in "expected" are compared. The rest of the body is not checked
        // here.
        QTest::addColumn<QByteArray>("expected"); // the members of the body to compare

        using A = Cardel::Addressee;
        // Rows without an edit check that a round trip alone sends what the contact holds.
        const ContactEdit unchanged = [](A &) {};
        A formattedOnly;
        formattedOnly.setFormattedName(u"Only Formatted"_s);
        // A name with no parts other than the formatted one is sent as unstructuredName.
        QTest::newRow("formatted name only, unchanged")
            << QByteArray() << formattedOnly << unchanged
            << QByteArray(R"({"names": [{"unstructuredName": "Only Formatted"}]})");
        A named;
        named.setGivenName(u"Ann"_s);
        named.setFamilyName(u"Lee"_s);
        named.setFormattedName(u"Dr. Ann Lee"_s);
        QTest::newRow("formatted name beside a new nickname")
            << QByteArray() << named << ContactEdit([](A &c) { c.setNickName(u"Annie"_s); })
            << QByteArray(R"({"names": [{"familyName": "Lee", "givenName": "Ann", "unstructuredName": "Dr. Ann Lee"}],
                              "nicknames": [{"type": "DEFAULT", "value": "Annie"}]})");
        // The profile's name is not among the contact's own entries, so the edited given name is
        // the only name sent.
        QTest::newRow("first name from a linked profile")
            << QByteArray(R"({"names": [{"metadata": {"source": {"type": "PROFILE"}}, "givenName": "Profile"},
                                        {"metadata": {"source": {"type": "CONTACT"}}, "givenName": "Contact"}]})")
            << A() << ContactEdit([](A &c) { c.setGivenName(u"Edited"_s); })
            << QByteArray(R"({"names": [{"givenName": "Edited"}]})");
        // The date moves from 29 February to 1 March, and the old "Feb 29 1980" text is not sent
        // with it.
        QTest::newRow("birthday changed")
            << QByteArray(R"({"birthdays": [{"date": {"year": 1980, "month": 2, "day": 29}, "text": "Feb 29 1980"}]})")
            << A() << ContactEdit([](A &c) { c.setBirthday(QDate(1980, 3, 1)); })
            << QByteArray(R"({"birthdays": [{"date": {"year": 1980, "month": 3, "day": 1}}]})");
        // After the blog feed is cleared, the first blog entry stays as type "other" and the
        // second blog entry is gone. The homePage and custom entries keep their places.
        QTest::newRow("blog feed cleared")
            << QByteArray(R"({"urls": [{"value": "https:\/\/b.example.org\/1", "type": "blog"},
                                       {"value": "https:\/\/home.example.org\/", "type": "homePage"},
                                       {"value": "https:\/\/b.example.org\/2", "type": "blog"},
                                       {"value": "https:\/\/x.example.org\/", "type": "custom"}]})")
            << A() << ContactEdit([](A &c) { c.setBlogFeed(QUrl()); })
            << QByteArray(R"({"urls": [{"value": "https:\/\/b.example.org\/1", "type": "other"},
                                       {"value": "https:\/\/home.example.org\/", "type": "homePage"},
                                       {"value": "https:\/\/x.example.org\/", "type": "custom"}]})");
        // Of two entries the contact shows alike, the edited one takes the edit; the other keeps its
        // display name and the primary mark stays where it was.
        QTest::newRow("twin e-mail addresses, the first made work")
            << QByteArray(R"({"emailAddresses": [
                {"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT"}}, "value": "ann@example.org",
                 "type": "home"},
                {"metadata": {"source": {"type": "CONTACT"}}, "value": "ann@example.org", "type": "home",
                 "displayName": "Ann at home"}]})")
            << A() << ContactEdit([](A &c) {
                   // The edit touches only the first of the two identical addresses.
                   QList<Cardel::Email> emails = c.emailList();
                   emails[0].setType(Cardel::Email::Work);
                   c.setEmailList(emails);
               })
            << QByteArray(R"({"emailAddresses": [
                {"metadata": {"sourcePrimary": true}, "value": "ann@example.org", "type": "work"},
                {"value": "ann@example.org", "type": "home", "displayName": "Ann at home"}]})");
        QTest::newRow("twin phone numbers, the first renumbered")
            << QByteArray(R"({"phoneNumbers": [
                {"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT"}}, "value": "555-0110",
                 "type": "workMobile"},
                {"metadata": {"source": {"type": "CONTACT"}}, "value": "555-0110", "type": "work"}]})")
            << A() << ContactEdit([](A &c) {
                   // The first of the two equal numbers gets a new number. It keeps its workMobile
                   // type and its primary mark, and the second entry is not changed.
                   QList<Cardel::PhoneNumber> phones = c.phoneNumbers();
                   phones[0].setNumber(u"555-0111"_s);
                   c.setPhoneNumbers(phones);
               })
            << QByteArray(R"({"phoneNumbers": [
                {"metadata": {"sourcePrimary": true}, "value": "555-0111", "type": "workMobile"},
                {"value": "555-0110", "type": "work"}]})");
        // Removing one web address keeps the others in their order, the blog among them.
        QTest::newRow("web address before a blog removed")
            << QByteArray(R"({"urls": [{"value": "https:\/\/a.example.org\/", "type": "homePage"},
                                       {"value": "https:\/\/b.example.org\/", "type": "work"},
                                       {"value": "https:\/\/b.example.org\/feed", "type": "blog"},
                                       {"value": "https:\/\/c.example.org\/", "type": "profile"}]})")
            << A() << ContactEdit([](A &c) {
                   // The first extra URL is the homePage entry. The other three entries follow in
                   // their old order.
                   QList<Cardel::ResourceLocatorUrl> urls = c.extraUrlList();
                   urls.removeFirst();
                   c.setExtraUrlList(urls);
               })
            << QByteArray(R"({"urls": [{"value": "https:\/\/b.example.org\/", "type": "work"},
                                       {"value": "https:\/\/b.example.org\/feed", "type": "blog"},
                                       {"value": "https:\/\/c.example.org\/", "type": "profile"}]})");
        // An address made preferred (moved to the front) beside an edit of another: each entry
        // keeps its own display name, and the primary mark stays with its address.
        QTest::newRow("e-mail made preferred beside an edit")
            << QByteArray(R"json({"emailAddresses": [
                {"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT"}}, "value": "ann@home.example",
                 "type": "home", "displayName": "Ann (home)"},
                {"metadata": {"source": {"type": "CONTACT"}}, "value": "ann@work.example", "type": "work",
                 "displayName": "Ann (work)"},
                {"metadata": {"source": {"type": "CONTACT"}}, "value": "ann@old.example", "type": "home",
                 "displayName": "Ann (old)"}]})json")
            << A() << ContactEdit([](A &c) {
                   QList<Cardel::Email> emails = c.emailList();
                   emails.move(1, 0);
                   emails[2].setEmail(u"ann@new.example"_s);
                   c.setEmailList(emails);
               })
            << QByteArray(R"json({"emailAddresses": [
                {"value": "ann@work.example", "type": "work", "displayName": "Ann (work)"},
                {"metadata": {"sourcePrimary": true}, "value": "ann@home.example", "type": "home",
                 "displayName": "Ann (home)"},
                {"value": "ann@new.example", "type": "home", "displayName": "Ann (old)"}]})json");
        // An address given another kind as it moved to the front keeps its entry and display name.
        QTest::newRow("e-mail made home and preferred")
            << QByteArray(R"json({"emailAddresses": [
                {"metadata": {"sourcePrimary": true, "source": {"type": "CONTACT"}}, "value": "a@x.example",
                 "type": "home", "displayName": "Ann A"},
                {"metadata": {"source": {"type": "CONTACT"}}, "value": "b@x.example", "type": "work",
                 "displayName": "Ann B"}]})json")
            << A() << ContactEdit([](A &c) {
                   QList<Cardel::Email> emails = c.emailList();
                   emails.move(1, 0);
                   emails[0].setType(Cardel::Email::Home);
                   c.setEmailList(emails);
               })
            << QByteArray(R"json({"emailAddresses": [
                {"value": "b@x.example", "type": "home", "displayName": "Ann B"},
                {"metadata": {"sourcePrimary": true}, "value": "a@x.example", "type": "home",
                 "displayName": "Ann A"}]})json");
    }

    void modifyWritesBackTheContact()
    {
        QFETCH(QByteArray, person);
        QFETCH(Cardel::Addressee, contact);
        QFETCH(ContactEdit, edit);
        QFETCH(QByteArray, expected);
        service()->addRoute("PATCH", u"/v1/people/c1:updateContact"_s, personReply(u"people/c1"_s));
        QSharedPointer<Person> written;
        // An empty person column builds the person from the row's contact. Otherwise the person is
        // read first and the contact derived from it, so the edit starts from what that person
        // shows.
        if (person.isEmpty()) {
            written = Person::fromCardelAddressee(contact);
        } else {
            written = Person::fromJSON(obj(person.constData()));
            contact = written->toCardelAddressee();
        }
        written->setResourceName(u"people/c1"_s);
        edit(contact);
        // The edited contact is written back into the same person, and the job sends the result.
        written->setFromCardelAddressee(contact);
        PersonModifyJob job(written, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);

        QStringList mask = PeopleService::allUpdatablePersonFields().split(u',');
        mask.removeOne(u"memberships"_s); // no row names a contact group
        QCOMPARE(serviceItems(requests().value(0)), (QueryItems{{u"updatePersonFields"_s, mask.join(u',')}}));
        const QJsonObject body = bodyObject(requests().value(0));
        const QJsonObject members = obj(expected.constData());
        for (auto it = members.begin(); it != members.end(); ++it) {
            // Each expected member is compared on its own. A member missing from the body reads as
            // undefined and fails the comparison.
            QCOMPARE(text(QJsonObject{{it.key(), body.value(it.key())}}), text(QJsonObject{{it.key(), it.value()}}));
        }
    }

    void deleteJobs()
    {
        // The first delete of c1 gets a 404, and the next one succeeds.
        service()->addRoute("DELETE", u"/v1/people/c1:deleteContact"_s,
                            QList<FakeResponse>{FakeResponse::json(R"({"error": {"message": "gone"}})", 404),
                                                FakeResponse::json("{}")});
        service()->addRoute("DELETE", u"/v1/people/c2:deleteContact"_s, FakeResponse::json("{}"));
        QList<QSharedPointer<Person>> persons{person(u"people/c1"_s, u"A"_s), person(u"people/c2"_s, u"B"_s)};
        PersonDeleteJob job(persons, account());
        persons.at(1)->setResourceName(u"people/c9"_s); // the names were taken at construction
        LogCapture log;
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), HttpNotFound);
        QTest::qWait(50);
        QCOMPARE(requests().size(), 1);

        // The restart starts over at c1 and then deletes c2 by the name taken at construction, not
        // c9.
        job.restart();
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        const auto sent = requests();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(1).url.path(), u"/v1/people/c1:deleteContact"_s);
        QCOMPARE(sent.at(2).url.path(), u"/v1/people/c2:deleteContact"_s);
        for (const auto &request : sent) {
            QCOMPARE(request.method, QByteArray("DELETE"));
            QCOMPARE(request.header("If-Match"), QByteArray("*"));
            QCOMPARE(request.header("Host"), QByteArray("people.googleapis.com"));
        }
    }

    void emptyListsFinishAtOnce()
    {
        // None of the three jobs is run, and each finishes on its own. QTRY_COMPARE waits until
        // all three finished signals have come.
        PersonCreateJob create(QList<QSharedPointer<Person>>{}, account());
        PersonModifyJob modify(QList<QSharedPointer<Person>>{}, account());
        PersonDeleteJob remove(QList<QString>{}, account());
        QSignalSpy created(&create, &Job::finished);
        QSignalSpy modified(&modify, &Job::finished);
        QSignalSpy removed(&remove, &Job::finished);
        QTRY_COMPARE(created.size() + modified.size() + removed.size(), 3);
        QCOMPARE(create.error(), NoFailure);
        QVERIFY(create.items().isEmpty());
        QCOMPARE(requests().size(), 0);
    }

    void photoUpdate_data()
    {
        QTest::addColumn<QByteArray>("photo");
        // The length is given so the embedded zero byte and the bytes after it stay in the photo.
        QTest::newRow("image bytes") << QByteArray("\x89PNG\r\n\x1a\n\0\xff\xfe", 11);
        // An empty photo is still sent, as an empty base64 string.
        QTest::newRow("empty") << QByteArray();
    }

    void photoUpdate()
    {
        QFETCH(QByteArray, photo);
        service()->addRoute("PATCH", u"/v1/people/c1:updateContactPhoto"_s,
                            FakeResponse::json(R"({"person": {"resourceName": "people/c1", "etag": "new"}})"));
        PersonPhotoUpdateJob job(u"people/c1"_s, photo, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.items().size(), 1);
        QCOMPARE(job.items().first().dynamicCast<Person>()->etag(), u"new"_s);

        QCOMPARE(requests().size(), 1);
        const FakeRequest sent = requests().first();
        QCOMPARE(sent.method, QByteArray("PATCH"));
        QCOMPARE(sent.header("If-Match"), QByteArray("*"));
        QCOMPARE(sent.header("Host"), QByteArray("people.googleapis.com"));
        QVERIFY(sent.header("Content-Type").startsWith("application/json"));
        QVERIFY(serviceItems(sent).isEmpty());
        const QJsonObject body = bodyObject(sent);
        // QJsonObject keeps its keys sorted, so this also proves the body holds these two members
        // and no others.
        QCOMPARE(body.keys(), (QStringList{u"personFields"_s, u"photoBytes"_s}));
        QCOMPARE(body.value("photoBytes"_L1).toString(), QString::fromLatin1(photo.toBase64()));
        // Decoding the sent string gives back the exact bytes, zero byte included.
        QCOMPARE(QByteArray::fromBase64(body.value("photoBytes"_L1).toString().toLatin1()), photo);
        QCOMPARE(body.value("personFields"_L1).toString(), readMask());
    }

    void photoDelete()
    {
        // The reply has no "person", only an etag.
        service()->addRoute("DELETE", u"/v1/people/c1:deleteContactPhoto"_s, FakeResponse::json(R"({"etag": "x"})"));
        PersonPhotoDeleteJob job(u"people/c1"_s, account());
        QVERIFY(runToEnd(&job));
        QCOMPARE(job.error(), NoFailure);
        QCOMPARE(job.items().size(), 1); // no "person": the person read from an empty object
        QCOMPARE(job.items().first().dynamicCast<Person>()->resourceName(), QString());

        const FakeRequest sent = requests().value(0);
        QCOMPARE(sent.method, QByteArray("DELETE"));
        QCOMPARE(sent.header("If-Match"), QByteArray("*"));
        QCOMPARE(sent.header("Host"), QByteArray("people.googleapis.com"));
        // The delete has no body, so no Content-Type is sent. Its read mask travels as a query
        // item instead.
        QVERIFY(!sent.hasHeader("Content-Type"));
        QVERIFY(sent.body.isEmpty());
        QCOMPARE(serviceItems(sent), (QueryItems{{u"personFields"_s, readMask()}}));
    }
};

// The tests need an event loop but no GUI. The moc include is there because the test class with
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(PersonJobsTest)
#include "tst_personjobs.moc"
