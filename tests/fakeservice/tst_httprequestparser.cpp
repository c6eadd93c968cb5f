/*
 * Tests the incremental HTTP request parser that the fake service uses. Bytes go in through
 * feed(), which answers NeedMore, Complete or Malformed, and a complete request is then removed
 * with takeRequest(). Valid requests are replayed split at every point and also byte by byte.
 * Bytes left over after one request must stay buffered for parse(). Malformed input must map to a
 * specific HTTP error status and leave the parser failed for good, with limits on line length,
 * header count and body size set per test through HttpRequestParser::Limits.
 */
#include "httprequestparser_p.h"

#include <QTest>

using namespace VantrelTest;
using Status = HttpRequestParser::Status;

class HttpRequestParserTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void validRequest_data();
    void validRequest();
    void followingRequestStaysBuffered();
    void malformed_data();
    void malformed();
    void lineWithoutEndIsBounded();
    void incompleteBodyIsNotComplete();
};

// Each row gives a raw request and what the parser must extract from it. An empty contentType or
// body means the request carries none, and keepAlive is the parser's connection verdict after the
// request.
void HttpRequestParserTest::validRequest_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("keepAlive");

    // An HTTP/1.1 request without a Connection header stays open, and the target keeps its query
    // string exactly as sent.
    QTest::newRow("get") << QByteArray("GET /oauth2/v1/userinfo?prettyPrint=false HTTP/1.1\r\nHost: a\r\n"
                                       "Authorization: Bearer x\r\n\r\n")
                         << QByteArray("GET") << QByteArray("/oauth2/v1/userinfo?prettyPrint=false")
                         << QByteArray() << QByteArray() << true;
    // The 13 body bytes include a CR, two LFs and two trailing spaces, so the body is taken by
    // count and never split into lines. The lower-case header name still answers to Content-Type,
    // and its value loses its surrounding spaces.
    QTest::newRow("content-length body")
        << QByteArray("POST /x HTTP/1.1\r\nHost: a\r\ncontent-type:  application/json \r\n"
                      "Content-Length: 13\r\n\r\n{\"a\":\"\r\n\n\"}  ")
        << QByteArray("POST") << QByteArray("/x") << QByteArray("application/json")
        << QByteArray("{\"a\":\"\r\n\n\"}  ") << true;
    // Chunk sizes are hex: 5 takes hello, and B (with a trailing blank) takes the 11 bytes of a
    // space and ten digits, giving the 16-byte body. The ;name=value extension is skipped and
    // Chunked matches despite its case. The trailer after the 0 chunk never joins the request's
    // headers.
    QTest::newRow("chunked with extension and trailer")
        << QByteArray("PUT /y HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: Chunked\r\nContent-Type: t\r\n\r\n"
                      "5;name=value\r\nhello\r\nB \r\n 0123456789\r\n0\r\nX-Trailer: 1\r\n\r\n")
        << QByteArray("PUT") << QByteArray("/y") << QByteArray("t") << QByteArray("hello 0123456789") << true;
    // An empty line before the request line is skipped, and a bare LF ends a line just as CRLF
    // does. The percent escape stays encoded in the target, and Connection: close turns keep-alive
    // off.
    QTest::newRow("bare line feeds and a leading empty line")
        << QByteArray("\r\nDELETE /z%40q HTTP/1.1\nHost: a\nConnection: close\n\n") << QByteArray("DELETE")
        << QByteArray("/z%40q") << QByteArray() << QByteArray() << false;
    // HTTP/1.0 needs no Host header and keeps the connection only when Connection asks for
    // Keep-Alive; the next row shows that it otherwise closes.
    QTest::newRow("http/1.0 keep-alive, no host")
        << QByteArray("GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n") << QByteArray("GET") << QByteArray("/")
        << QByteArray() << QByteArray() << true;
    QTest::newRow("http/1.0 closes") << QByteArray("GET / HTTP/1.0\r\n\r\n") << QByteArray("GET") << QByteArray("/")
                                     << QByteArray() << QByteArray() << false;
}

// The same request, whether it arrives in one piece or byte by byte, or split at every point.
void HttpRequestParserTest::validRequest()
{
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(bool, keepAlive);

    // Checks the verdict and the extracted request, then that takeRequest() left no byte in the
    // buffer, since each raw input holds exactly one request.
    auto check = [&](HttpRequestParser &parser) {
        QVERIFY(parser.keepAlive() == keepAlive);
        const FakeRequest request = parser.takeRequest();
        QCOMPARE(request.method, method);
        QCOMPARE(request.url.toEncoded(), target);
        QCOMPARE(request.header("Content-Type"), contentType);
        QCOMPARE(request.body, body);
        QVERIFY(!request.hasHeader("X-Trailer"));
        QCOMPARE(parser.bufferedBytes(), 0);
    };

    // split runs from 0 to the full size. At 0 an empty view is fed and must still give NeedMore;
    // at the full size a single feed must complete the request.
    for (qsizetype split = 0; split <= raw.size(); ++split) {
        HttpRequestParser parser;
        const Status first = parser.feed(QByteArrayView(raw).first(split));
        if (split < raw.size()) {
            QCOMPARE(first, Status::NeedMore);
            QCOMPARE(parser.feed(QByteArrayView(raw).sliced(split)), Status::Complete);
        } else {
            QCOMPARE(first, Status::Complete);
        }
        check(parser);
    }

    // Every byte but the last must leave the request incomplete, so completion can't be reported
    // before the final byte of the body or of the terminating empty line.
    HttpRequestParser parser;
    for (qsizetype i = 0; i < raw.size() - 1; ++i) {
        QCOMPARE(parser.feed(QByteArrayView(raw).sliced(i, 1)), Status::NeedMore);
    }
    QCOMPARE(parser.feed(QByteArrayView(raw).last(1)), Status::Complete);
    check(parser);
}

void HttpRequestParserTest::followingRequestStaysBuffered()
{
    HttpRequestParser parser;
    const QByteArray second = "GET /second HTTP/1.1\r\nHost: a\r\n\r\n";
    QCOMPARE(parser.feed(QByteArray("POST /first HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\n\r\nabc" + second)),
             Status::Complete);
    QCOMPARE(parser.takeRequest().body, QByteArray("abc"));
    // takeRequest() removed exactly the first request's bytes, so the whole second request is
    // still held.
    QCOMPARE(parser.bufferedBytes(), second.size());
    // parse() works on buffered bytes alone, without a feed, and returns NeedMore once the buffer
    // is empty.
    QCOMPARE(parser.parse(), Status::Complete);
    const FakeRequest request = parser.takeRequest();
    QCOMPARE(request.url.path(), QStringLiteral("/second"));
    QVERIFY(request.body.isEmpty());
    QCOMPARE(parser.parse(), Status::NeedMore);
}

void HttpRequestParserTest::malformed_data()
{
    // status is the HTTP status that errorStatus() must report for the fault in raw.
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("status");

    const QByteArray host = "Host: a\r\n";
    // An HTTP/1.1 request must carry exactly one Host header; a missing or repeated Host gives
    // 400.
    QTest::newRow("no host") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("two hosts") << QByteArray("GET / HTTP/1.1\r\n" + host + host + "\r\n") << 400;
    // The request line must be a token method, one space, a target starting with a slash, one
    // space and an HTTP version. Each request-line fault in these rows gives 400, while the
    // HTTP/2.0 version gives 505.
    QTest::newRow("two spaces") << QByteArray("GET  / HTTP/1.1\r\n" + host + "\r\n") << 400;
    QTest::newRow("absolute target") << QByteArray("GET http://a/ HTTP/1.1\r\n" + host + "\r\n") << 400;
    QTest::newRow("space in target") << QByteArray("GET /a b HTTP/1.1\r\n" + host + "\r\n") << 400;
    QTest::newRow("method not a token") << QByteArray("G(T / HTTP/1.1\r\n" + host + "\r\n") << 400;
    QTest::newRow("http/2") << QByteArray("GET / HTTP/2.0\r\n" + host + "\r\n") << 505;
    QTest::newRow("not http") << QByteArray("GET / FTP/1.0\r\n" + host + "\r\n") << 400;
    // A lone CR or a NUL byte inside a line is refused. So are a header with no colon, whitespace
    // before the colon and a continuation line starting with blanks.
    QTest::newRow("carriage return inside a line") << QByteArray("GET / HTTP/1.1\r\nHost: a\rb\r\n\r\n") << 400;
    QTest::newRow("nul in a header") << (QByteArray("GET / HTTP/1.1\r\nHost: a") + '\0' + "b\r\n\r\n") << 400;
    QTest::newRow("header without colon") << QByteArray("GET / HTTP/1.1\r\n" + host + "Broken\r\n\r\n") << 400;
    QTest::newRow("space before colon") << QByteArray("GET / HTTP/1.1\r\n" + host + "X-A : 1\r\n\r\n") << 400;
    QTest::newRow("folded header") << QByteArray("GET / HTTP/1.1\r\n" + host + "X-A: 1\r\n  2\r\n\r\n") << 400;
    // Content-Length must be plain decimal digits that fit the counter. A well-formed value past
    // maxBodySize gives 413 instead of 400.
    QTest::newRow("length not a number")
        << QByteArray("POST / HTTP/1.1\r\n" + host + "Content-Length: 1a\r\n\r\n") << 400;
    QTest::newRow("negative length") << QByteArray("POST / HTTP/1.1\r\n" + host + "Content-Length: -1\r\n\r\n")
                                     << 400;
    QTest::newRow("length overflows")
        << QByteArray("POST / HTTP/1.1\r\n" + host + "Content-Length: 99999999999999999999\r\n\r\n") << 400;
    // With the limit set to 1024 * 1024 = 1048576 bytes in malformed(), 1048577 is one byte over.
    QTest::newRow("length over the limit")
        << QByteArray("POST / HTTP/1.1\r\n" + host + "Content-Length: 1048577\r\n\r\n") << 413;
    // Two differing lengths, a length beside chunked, and any coding list other than chunked alone
    // all give 400.
    QTest::newRow("conflicting lengths")
        << QByteArray("POST / HTTP/1.1\r\n" + host + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab") << 400;
    QTest::newRow("length and chunked")
        << QByteArray("POST / HTTP/1.1\r\n" + host + "Content-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n")
        << 400;
    QTest::newRow("other transfer coding")
        << QByteArray("POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: gzip, chunked\r\n\r\n") << 400;
    const QByteArray chunked = "POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes must be non-empty hex that fits the counter, and a chunk's data must be followed
    // directly by its line end.
    QTest::newRow("chunk size not hex") << QByteArray(chunked + "1g\r\nx\r\n0\r\n\r\n") << 400;
    QTest::newRow("chunk size empty") << QByteArray(chunked + "\r\nx\r\n0\r\n\r\n") << 400;
    QTest::newRow("chunk size overflows") << QByteArray(chunked + "fffffffffffffffff\r\n") << 400;
    // Chunk sizes add up. 0x80000 is 524288 bytes and is read in full; the next size, 0x80001
    // (524289), would bring the total to 1048577, one past the limit. So 413 comes from the size
    // line alone, before any of that chunk's data.
    QTest::newRow("chunks over the limit") << QByteArray(chunked + "80000\r\n") + QByteArray(0x80000, 'x')
            + "\r\n80001\r\n" << 413;
    QTest::newRow("chunk longer than its size") << QByteArray(chunked + "1\r\nxy\r\n0\r\n\r\n") << 400;
    // An Expect value other than 100-continue gives 417.
    QTest::newRow("expectation") << QByteArray("GET / HTTP/1.1\r\n" + host + "Expect: magic\r\n\r\n") << 417;
    QByteArray manyHeaders = "GET / HTTP/1.1\r\n" + host;
    // Host plus X-0 to X-19 makes 21 header fields against the maxHeaders of 20 set in
    // malformed(), hence 431.
    for (int i = 0; i < 20; ++i) {
        manyHeaders += "X-" + QByteArray::number(i) + ": 1\r\n";
    }
    QTest::newRow("too many headers") << QByteArray(manyHeaders + "\r\n") << 431;
}

void HttpRequestParserTest::malformed()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, status);

    // Limits not set here keep their defaults. The 1048576-byte body limit and the count of 20
    // headers are what the 413 and 431 rows are measured against.
    HttpRequestParser::Limits limits;
    limits.maxBodySize = 1024 * 1024;
    limits.maxHeaders = 20;
    HttpRequestParser parser(limits);
    QCOMPARE(parser.feed(raw), Status::Malformed);
    QCOMPARE(parser.errorStatus(), status);
    // Every row must also produce a non-empty reason text.
    QVERIFY(!parser.errorReason().isEmpty());
    // Once broken, the stream stays broken: nothing after it is taken for a request.
    QCOMPARE(parser.feed("GET / HTTP/1.1\r\nHost: a\r\n\r\n"), Status::Malformed);
}

void HttpRequestParserTest::lineWithoutEndIsBounded()
{
    HttpRequestParser::Limits limits;
    limits.maxLineLength = 100;
    // The unterminated line is in turn the request line, a header value and a chunk-size line, and
    // each must stop growing near maxLineLength.
    for (const QByteArray &start : {QByteArray("GET /"), QByteArray("GET / HTTP/1.1\r\nX-Long: "),
                                    QByteArray("POST / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n1")}) {
        HttpRequestParser parser(limits);
        QCOMPARE(parser.feed(start), Status::NeedMore);
        Status status = Status::NeedMore;
        int fed = 0;
        // feed() gets one more byte while it answers NeedMore. The cap of 1000 only keeps the loop
        // finite if no check fires.
        while (status == Status::NeedMore && fed < 1000) {
            status = parser.feed("0");
            ++fed;
        }
        QCOMPARE(status, Status::Malformed);
        // With maxLineLength 100, the parser must give up within 101 added bytes, whichever check
        // on the growing line fires first.
        QVERIFY(fed <= 101);
    }
}

void HttpRequestParserTest::incompleteBodyIsNotComplete()
{
    HttpRequestParser parser;
    // Content-Length is 10 but only 5 body bytes arrive. The headers count as done and the
    // 100-continue expectation is reported, while the request stays incomplete.
    QCOMPARE(parser.feed("PUT / HTTP/1.1\r\nHost: a\r\nContent-Length: 10\r\nExpect: 100-continue\r\n\r\n12345"),
             Status::NeedMore);
    QVERIFY(parser.headersComplete());
    QVERIFY(parser.expectsContinue());
    QCOMPARE(parser.feed("6789"), Status::NeedMore);
    // After 5 + 4 bytes, the 0 is the tenth body byte and completes the request; the GET that
    // follows is 3 bytes of the next request.
    QCOMPARE(parser.feed("0GET"), Status::Complete);
    QCOMPARE(parser.takeRequest().body, QByteArray("1234567890"));
    QCOMPARE(parser.bufferedBytes(), 3);
}

QTEST_GUILESS_MAIN(HttpRequestParserTest)
#include "tst_httprequestparser.moc"
