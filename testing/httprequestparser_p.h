// Incremental parser of HTTP/1.x requests, the input side of the loopback fake service.
#pragma once

#include "fakeservice.h"

#include <QByteArray>
#include <QByteArrayView>

namespace VantrelTest {

/// Parses requests from bytes as they arrive, in pieces of any size. Nothing about the input is
/// trusted: every line and every length is checked against a limit before it is used, a line
/// ends only where a line feed is actually seen, and a body ends only after the announced number
/// of bytes (or the last chunk) has really arrived. Bytes after a complete request stay buffered
/// for the next one.
class HttpRequestParser
{
public:
    enum class Status {
        NeedMore,  ///< the request is not complete yet
        Complete,  ///< takeRequest() returns it
        Malformed, ///< the input is not a request this parser accepts; see errorStatus()
    };

    struct Limits {
        qsizetype maxLineLength = 16 * 1024; ///< request line, each header line, chunk-size line
        int maxHeaders = 200;
        qint64 maxBodySize = qint64(256) * 1024 * 1024;
    };

    HttpRequestParser() = default;
    explicit HttpRequestParser(const Limits &limits)
        : m_limits(limits)
    {
    }

    /// Appends @p data and parses as far as it goes.
    Status feed(QByteArrayView data);
    /// Parses what is buffered (after takeRequest(), the next request's bytes may already be).
    Status parse();

    /// The completed request; the parser then starts on the next one.
    FakeRequest takeRequest();

    /// After Malformed: the status to answer with (400, 413, 414, 417, 431 or 505) and why.
    int errorStatus() const { return m_errorStatus; }
    QByteArray errorReason() const { return m_errorReason; }

    /// Once the headers are complete: whether the client waits for "100 Continue" before the body.
    bool expectsContinue() const { return m_expectContinue; }
    /// Once the headers are complete: whether the client wants the connection kept open.
    bool keepAlive() const { return m_keepAlive; }
    /// Whether the headers of the current request are complete (its body may still be due).
    bool headersComplete() const;

    /// Bytes buffered but not yet consumed.
    qsizetype bufferedBytes() const { return m_buffer.size() - m_pos; }

private:
    enum class State {
        RequestLine,
        HeaderLine,
        Body,
        ChunkSize,
        ChunkData,
        ChunkDataEnd,
        Trailer,
        Complete,
        Error
    };
    enum class LineResult {
        Line,
        NeedMore,
        TooLong,
        Invalid
    };

    LineResult takeLine(QByteArrayView &line);
    Status fail(int status, const char *reason);
    bool parseRequestLine(QByteArrayView line);
    bool parseHeaderLine(QByteArrayView line, bool keep);
    Status headersDone();
    bool parseChunkSize(QByteArrayView line);
    void takeBody();

    Limits m_limits;
    State m_state = State::RequestLine;
    QByteArray m_buffer;
    qsizetype m_pos = 0;     // start of unconsumed input in m_buffer
    qsizetype m_scanned = 0; // bytes after m_pos already searched for a line feed
    FakeRequest m_request;
    QByteArray m_version;
    qint64 m_remaining = 0; // of the body or the current chunk
    int m_headerCount = 0;
    bool m_expectContinue = false;
    bool m_keepAlive = true;
    int m_errorStatus = 0;
    QByteArray m_errorReason;
};

} // namespace VantrelTest
