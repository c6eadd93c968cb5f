/*
 * Checks the small core pieces that the jobs are built on: entity-tag equality and copies of
 * objects, reading Content-Type headers, converting flags, timestamps and RFC 3339 dates to and
 * from text, and escaping identifiers into single URL path segments. It then checks that the queue
 * cursor survives growth and resets when its entries are replaced. The rest covers the account
 * value type: construction, copies that share data until one changes, the private scopes-changed
 * flag that only real changes to the scope list set, field-by-field equality with one debug line
 * per mismatch, and the fixed text of each scope URL.
 */
#include <vantrel/core/account.h>
#include "core/account_p.h"
#include <vantrel/core/object.h>
#include <vantrel/core/queuehelper.h>
#include <vantrel/core/utils.h>
#include "logcapture.h"

#include <QTest>
#include <QTimeZone>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

// The baseline account for most account tests: two scopes, all tokens set and a fixed UTC expiry.
// Its scopes-changed flag is expected to be clear after construction.
Account fullAccount()
{
    Account account(u"someone@example.com"_s, u"access"_s, u"refresh"_s,
                    {Account::calendarScopeUrl(), Account::tasksScopeUrl()});
    account.setExpireDateTime(QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    return account;
}

} // namespace

class CoreBasicsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void objectEquality()
    {
        // Two default objects compare equal. Setting an entity tag on one makes them differ and
        // logs exactly one debug line.
        Object a, b;
        QVERIFY(a == b);
        VantrelTest::LogCapture log;
        b.setEtag(u"\"x\""_s);
        QVERIFY(!(a == b));
        QCOMPARE(log.debugs(), QStringList{u"ETags don't match"_s});

        a.setEtag(u"\"X\""_s);
        QVERIFY(!(a == b)); // case-sensitive
        // The copy's tag stays "x" after b changes to "y", so copies do not share tag storage.
        Object copy(b);
        QCOMPARE(copy.etag(), u"\"x\""_s);
        b.setEtag(u"\"y\""_s);
        QCOMPARE(copy.etag(), u"\"x\""_s); // the copy has its own entity tag
    }

    void contentType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::newRow("json") << u"application/json; charset=UTF-8"_s << int(BodyFormat::Json);
        // JSON is also assumed for text/plain and text/javascript. A header listing XML and plain
        // text ("text/xml, text/plain") is also read as JSON, which shows the plain-text match
        // comes before the XML one.
        QTest::newRow("plain+charset") << u"text/plain; charset=utf-8"_s << int(BodyFormat::Json);
        QTest::newRow("javascript") << u"text/javascript"_s << int(BodyFormat::Json);
        QTest::newRow("atom") << u"application/atom+xml"_s << int(BodyFormat::Xml);
        QTest::newRow("xml") << u"text/xml; charset=UTF-8"_s << int(BodyFormat::Xml);
        QTest::newRow("xml and plain") << u"text/xml, text/plain"_s << int(BodyFormat::Json);
        QTest::newRow("html") << u"text/html"_s << int(BodyFormat::Unrecognized);
        QTest::newRow("empty") << QString() << int(BodyFormat::Unrecognized);
        // Matching is case-sensitive: upper-case "APPLICATION/JSON" is not recognised.
        QTest::newRow("capitals") << u"APPLICATION/JSON"_s << int(BodyFormat::Unrecognized);
    }
    void contentType()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QCOMPARE(int(Utils::stringToContentType(text)), format);
    }

    void flagText()
    {
        QCOMPARE(Utils::bool2Str(true), u"true"_s);
        QCOMPARE(Utils::bool2Str(false), u"false"_s);
    }

    void timestampText_data()
    {
        QTest::addColumn<quint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("epoch") << quint64(0) << u"1970-01-01T00:00:00Z"_s;
        QTest::newRow("one day") << quint64(86400) << u"1970-01-02T00:00:00Z"_s;
        // Worked example: 1700000000 s is 19675 days plus 80000 s. 80000 s is 22 h (79200 s) plus
        // 800 s, or 13 min 20 s, giving 22:13:20 on the 19675th day after the epoch.
        QTest::newRow("2023") << quint64(1700000000) << u"2023-11-14T22:13:20Z"_s;
    }
    void timestampText()
    {
        QFETCH(quint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(Utils::ts2Str(seconds), text);
    }

    void rfc3339FromString_data()
    {
        QTest::addColumn<QString>("text");
        // An invalid expected value marks a row whose text must fail to parse. Only rows that
        // parse also compare the value.
        QTest::addColumn<QDateTime>("expected"); // invalid: the text must not parse

        const QDateTime tenUtc(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
        QTest::newRow("utc") << u"2024-05-01T10:00:00Z"_s << tenUtc;
        // 12:00 at +02:00 is 10:00 UTC, so it must equal the same instant as the "utc" row.
        QTest::newRow("offset") << u"2024-05-01T12:00:00+02:00"_s << tenUtc;
        QTest::newRow("fraction") << u"2024-05-01T10:00:00.250Z"_s << tenUtc.addMSecs(250);
        QTest::newRow("no date") << u"yesterday"_s << QDateTime();
        QTest::newRow("empty") << QString() << QDateTime();
        QTest::newRow("month 13") << u"2024-13-01T10:00:00Z"_s << QDateTime();
    }
    void rfc3339FromString()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime parsed = Utils::rfc3339DateFromString(text);
        QCOMPARE(parsed.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(parsed, expected);
        }
    }

    void rfc3339ToString_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("text");
        QTest::newRow("utc") << QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC) << u"2024-05-01T10:00:00Z"_s;
        QTest::newRow("offset converted to UTC")
            << QDateTime(QDate(2024, 5, 1), QTime(0, 30), Qt::OffsetFromUTC, 2 * 3600) << u"2024-04-30T22:30:00Z"_s;
        QTest::newRow("zone converted to UTC")
            << QDateTime(QDate(2024, 1, 15), QTime(9, 0), QTimeZone("Europe/Berlin")) << u"2024-01-15T08:00:00Z"_s;
        QTest::newRow("milliseconds dropped")
            << QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0, 999), Qt::UTC) << u"2024-05-01T10:00:00Z"_s;
        // An invalid date-time gives a null string, not a malformed timestamp.
        QTest::newRow("invalid") << QDateTime() << QString();
    }
    void rfc3339ToString()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, text);
        QCOMPARE(Utils::rfc3339DateToString(dateTime), text);
        if (dateTime.isValid()) {
            // Round trip: parsing the text must give the input without its milliseconds. For
            // 10:00:00.999 that is 10:00:00.
            QCOMPARE(Utils::rfc3339DateFromString(text), dateTime.addMSecs(-dateTime.time().msec()));
        }
    }

    void pathSegments_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("path"); // as sent, after "/base/"
        QTest::newRow("plain") << u"primary"_s << u"primary/next"_s;
        QTest::newRow("at sign") << u"me@example.com"_s << u"me%40example.com/next"_s;
        // Slashes are escaped to %2F, so "../.." cannot climb the path: the whole identifier stays
        // one segment under /base/.
        QTest::newRow("slashes and dots") << u"../../calendars/work"_s << u"..%2F..%2Fcalendars%2Fwork/next"_s;
        QTest::newRow("query and fragment") << u"a?b=c#d"_s << u"a%3Fb%3Dc%23d/next"_s;
        // Each of "%", " " and "+" is escaped, with the space as %20 and not "+". "50% + x"
        // becomes 50%25%20%2B%20x.
        QTest::newRow("percent, plus, space") << u"50% + x"_s << u"50%25%20%2B%20x/next"_s;
        QTest::newRow("non-ASCII") << u"\u00e9t\u00e9"_s << u"%C3%A9t%C3%A9/next"_s;
        QTest::newRow("dots inside") << u"a..b"_s << u"a..b/next"_s;
        // A ":" would make the rest of the segment a custom method of the resource.
        QTest::newRow("colon") << u"c1:batchDeleteContacts"_s << u"c1%3AbatchDeleteContacts/next"_s;
    }

    void pathSegments()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, path);
        const QString segment = Utils::pathSegment(identifier);
        QVERIFY(!segment.isNull());
        QUrl url(u"https://example.com"_s);
        // TolerantMode keeps the segment's %XX escapes as they are. The comparison then shows the
        // exact bytes that would go on the wire.
        url.setPath(u"/base/"_s + segment + u"/next"_s, QUrl::TolerantMode);
        QCOMPARE(url.toEncoded(), (u"https://example.com/base/"_s + path).toLatin1());
        QCOMPARE(url.host(), u"example.com"_s);
        // No "?" or "#" in an identifier may leak into a query or a fragment, and the host must
        // not change.
        QVERIFY(!url.hasQuery());
        QVERIFY(!url.hasFragment());
    }

    // Identifiers that name nothing: the path would name the collection or a step of the path.
    void namelessSegmentsAreRefused()
    {
        for (const QString &identifier : {QString(), u""_s, u"."_s, u".."_s}) {
            // A null result is the refusal. These identifiers would otherwise make the path end at
            // the collection itself or add a "." or ".." step.
            QVERIFY2(Utils::pathSegment(identifier).isNull(), qPrintable(identifier));
        }
    }

    void queueCursorAddedOneByOne()
    {
        QueueHelper<QString> queue;
        // An empty queue is already at its end.
        QVERIFY(queue.atEnd());
        queue.addEntry(u"a"_s);
        QVERIFY(!queue.atEnd());
        QCOMPARE(queue.currentEntry(), u"a"_s);
        // Growing the list (reallocating it) leaves the cursor on the first entry.
        for (int i = 0; i < 1000; ++i) {
            queue.addEntry(QString::number(i));
        }
        // The cursor survives a thousand additions that reallocate the storage, so it is kept as a
        // position and not as a pointer into the list.
        QCOMPARE(queue.currentEntry(), u"a"_s);

        QStringList seen;
        for (; !queue.atEnd(); queue.advance()) {
            seen.append(queue.currentEntry());
        }
        // A full walk visits every entry once, in insertion order: "a" and then "0" to "999".
        QCOMPARE(seen.size(), 1001);
        QCOMPARE(seen.constFirst(), u"a"_s);
        QCOMPARE(seen.constLast(), u"999"_s);
    }

    void queueCursorSetEntries()
    {
        QueueHelper<QSharedPointer<Object>> queue;
        queue.addEntry(QSharedPointer<Object>::create());
        queue.advance();
        QVERIFY(queue.atEnd());

        auto first = QSharedPointer<Object>::create();
        first->setEtag(u"first"_s);
        // setEntries replaces the list and moves the cursor back to the first entry, even though
        // the cursor was at the end before.
        queue.setEntries({first, QSharedPointer<Object>::create()});
        QCOMPARE(queue.entries.size(), 2); // replaced, not appended
        QVERIFY(!queue.atEnd());
        QCOMPARE(queue.currentEntry()->etag(), u"first"_s);
        queue.advance();
        queue.advance();
        QVERIFY(queue.atEnd());

        queue.setEntries({});
        // Replacing with an empty list leaves the queue at its end.
        QVERIFY(queue.atEnd());
    }

    void accountConstruction()
    {
        const Account empty;
        QVERIFY(empty.accountName().isEmpty() && empty.accessToken().isEmpty() && empty.refreshToken().isEmpty());
        QVERIFY(!empty.expireDateTime().isValid());
        QVERIFY(empty.scopes().isEmpty());
        // accountScopesChanged reads the private flag from account_p.h. Neither the default
        // constructor nor the full constructor sets it.
        QVERIFY(!accountScopesChanged(empty));

        const Account account = fullAccount();
        QCOMPARE(account.accountName(), u"someone@example.com"_s);
        QCOMPARE(account.accessToken(), u"access"_s);
        QCOMPARE(account.refreshToken(), u"refresh"_s);
        QCOMPARE(account.scopes(), (QList<QUrl>{Account::calendarScopeUrl(), Account::tasksScopeUrl()}));
        QVERIFY(!accountScopesChanged(account));

        Account copy(account);
        QVERIFY(!accountScopesChanged(copy));
        QVERIFY(copy == account);
        copy.setAccessToken(u"other"_s);
        // Changing the copy's token leaves the original untouched.
        QCOMPARE(account.accessToken(), u"access"_s); // a deep copy
    }

    // Copies share their data until one of them changes.
    void copiesAreIndependent()
    {
        const Account account = fullAccount();
        Account copy = account;
        // Adding a scope to the copy sets the flag on the copy only. The original keeps both its
        // flag and its scope list.
        copy.addScope(Account::driveScopeUrl());
        QVERIFY(accountScopesChanged(copy));
        QVERIFY(!accountScopesChanged(account));
        QVERIFY(!account.scopes().contains(Account::driveScopeUrl()));
        Account assigned;
        assigned = copy;
        QVERIFY(assigned == copy);
        // Assignment copies the flag along with the data.
        QVERIFY(accountScopesChanged(assigned));

        Object object;
        object.setEtag(u"a"_s);
        Object other = object;
        other.setEtag(u"b"_s);
        QCOMPARE(object.etag(), u"a"_s);
        // Assigning back makes the copy equal to the source again.
        other = object;
        QCOMPARE(other.etag(), u"a"_s);
    }

    void accountScopeFlag_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QUrl>("scope");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<QUrl>>("scopes");

        const QUrl calendar = Account::calendarScopeUrl();
        const QUrl tasks = Account::tasksScopeUrl();
        const QUrl drive = Account::driveScopeUrl();
        enum {
            Add,
            Remove,
            Set
        };
        QTest::newRow("add new") << int(Add) << drive << true << QList<QUrl>{calendar, tasks, drive};
        QTest::newRow("add present") << int(Add) << tasks << false << QList<QUrl>{calendar, tasks};
        QTest::newRow("remove present") << int(Remove) << calendar << true << QList<QUrl>{tasks};
        QTest::newRow("remove absent") << int(Remove) << drive << false << QList<QUrl>{calendar, tasks};
        // Setting the same list counts as a change. Only addScope of a scope already present and
        // removeScope of an absent one leave the flag clear.
        QTest::newRow("set same list") << int(Set) << QUrl() << true << QList<QUrl>{calendar, tasks};
    }
    void accountScopeFlag()
    {
        QFETCH(int, operation);
        QFETCH(QUrl, scope);
        QFETCH(bool, changed);
        QFETCH(QList<QUrl>, scopes);

        Account account = fullAccount();
        switch (operation) {
        // The case numbers follow the local enum above: 0 is Add, 1 is Remove, and anything else
        // is Set.
        case 0:
            account.addScope(scope);
            break;
        case 1:
            account.removeScope(scope);
            break;
        default:
            account.setScopes(account.scopes());
        }
        QCOMPARE(accountScopesChanged(account), changed);
        QCOMPARE(account.scopes(), scopes);
        // A temporary copy is checked too, so the flag travels with copies.
        QCOMPARE(accountScopesChanged(Account(account)), changed); // the copy keeps the flag
    }

    void accountEquality_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("debugLine");
        QTest::newRow("name") << 0 << u"accNames don't match"_s;
        QTest::newRow("access token") << 1 << u"accessTokens don't match"_s;
        QTest::newRow("refresh token") << 2 << u"refreshTokens don't match"_s;
        QTest::newRow("expiry") << 3 << u"expireDateTimes don't match"_s;
        // The expected text is the exact debug line the comparison logs. Scope lists compare in
        // order, so the same two scopes swapped do not match.
        QTest::newRow("scope order") << 4 << u"scopess don't match"_s;
        // Names compare case-sensitively: "Someone" and "someone" differ.
        QTest::newRow("name case") << 5 << u"accNames don't match"_s;
    }
    void accountEquality()
    {
        QFETCH(int, field);
        QFETCH(QString, debugLine);

        const Account account = fullAccount();
        Account other = fullAccount();
        switch (field) {
        case 0:
            other.setAccountName(u"other@example.com"_s);
            break;
        case 1:
            other.setAccessToken(u"other"_s);
            break;
        case 2:
            other.setRefreshToken(u"other"_s);
            break;
        case 3:
            other.setExpireDateTime(account.expireDateTime().addSecs(1));
            break;
        case 4:
            other.setScopes({Account::tasksScopeUrl(), Account::calendarScopeUrl()});
            break;
        default:
            other.setAccountName(u"Someone@example.com"_s);
        }
        VantrelTest::LogCapture log;
        QVERIFY(!(account == other));
        QVERIFY(account != other);
        // Each comparison logs the mismatch once. The == and != checks together give two identical
        // lines.
        QCOMPARE(log.debugs(), (QStringList{debugLine, debugLine}));
    }

    void accountEqualityIgnoresScopeFlag()
    {
        const Account account = fullAccount();
        Account other = fullAccount();
        // setScopes with the same list sets the scopes-changed flag (see "set same list").
        // Equality still holds and logs nothing, so the flag is not part of the comparison.
        other.setScopes(account.scopes());
        VantrelTest::LogCapture log;
        QVERIFY(account == other);
        QVERIFY(account == account);
        QVERIFY(log.debugs().isEmpty());
    }

    void scopeUrls_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("text");
        QTest::newRow("profile") << Account::accountInfoScopeUrl() << u"https://www.googleapis.com/auth/userinfo.profile"_s;
        QTest::newRow("email") << Account::accountInfoEmailScopeUrl() << u"https://www.googleapis.com/auth/userinfo.email"_s;
        QTest::newRow("calendar") << Account::calendarScopeUrl() << u"https://www.googleapis.com/auth/calendar"_s;
        QTest::newRow("calendar events") << Account::calendarEventsScopeUrl()
                                         << u"https://www.googleapis.com/auth/calendar.events"_s;
        QTest::newRow("people") << Account::peopleScopeUrl() << u"https://www.googleapis.com/auth/contacts"_s;
        QTest::newRow("latitude") << Account::latitudeScopeUrl() << u"https://www.googleapis.com/auth/latitude.all.best"_s;
        QTest::newRow("tasks") << Account::tasksScopeUrl() << u"https://www.googleapis.com/auth/tasks"_s;
        QTest::newRow("blogger") << Account::bloggerScopeUrl() << u"https://www.googleapis.com/auth/blogger"_s;
        QTest::newRow("mail") << Account::mailScopeUrl() << u"https://mail.google.com/"_s;
        QTest::newRow("drive") << Account::driveScopeUrl() << u"https://www.googleapis.com/auth/drive"_s;
    }
    void scopeUrls()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, text);
        QVERIFY(url.isValid());
        // FullyEncoded text must match each scope URL exactly, character for character.
        QCOMPARE(url.toString(QUrl::FullyEncoded), text);
    }
};

QTEST_GUILESS_MAIN(CoreBasicsTest)
#include "tst_corebasics.moc"
