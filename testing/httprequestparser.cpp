/*
 * An incremental parser for HTTP/1.0 and 1.1 requests. feed() appends bytes to a buffer and runs
 * parse(), a state machine that goes from the request line through the header lines, then either a
 * Content-Length body or chunked data with its trailer, and ends in Complete. Error is sticky:
 * fail() records a status and reason, and every later feed() answers Malformed. takeRequest()
 * hands over the finished FakeRequest and rearms the parser. Bytes past that request, such as a
 * pipelined next request, stay in the buffer for the next feed().
 */
#include "httprequestparser_p.h"

#include <limits>

using namespace VantrelTest;

namespace {

// The tchar set of HTTP: letters, digits and these fifteen punctuation marks. It is used for
// methods and header names.
bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // clang-format off
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
        return true;
    default:
        return false;
    }
    // clang-format on
}

// An empty text is never a token, so "GET" passes but "" and "GE T" fail.
bool isToken(QByteArrayView text)
{
    if (text.isEmpty()) {
        return false;
    }
    for (char c : text) {
        if (!isTokenChar(c)) {
            return false;
        }
    }
    return true;
}

bool isWhitespace(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are stripped. The result views the same bytes as the input.
QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isWhitespace(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && isWhitespace(text.back())) {
        text.chop(1);
    }
    return text;
}

// Whether the comma-separated list @p value holds @p token (case-insensitive).
bool listContains(QByteArrayView value, QByteArrayView token)
{
    // Each comma-separated item is trimmed before the comparison, so "keep-alive, Close" holds
    // "close".
    for (const QByteArray &part : value.toByteArray().split(',')) {
        if (trimmed(part).compare(token, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// A decimal number without sign or spaces, or -1 when it is none or does not fit.
qint64 parseDecimal(QByteArrayView text)
{
    if (text.isEmpty()) {
        return -1;
    }
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        const int digit = c - '0';
        // This check keeps value * 10 + digit within qint64. "9223372036854775807" parses, and
        // "9223372036854775808" gives -1.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10) {
            return -1;
        }
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

// This is true from the end of the headers onward: while a body or chunks are read, in the
// trailer, and once Complete.
bool HttpRequestParser::headersComplete() const
{
    switch (m_state) {
    case State::RequestLine:
    case State::HeaderLine:
    case State::Error:
        return false;
    default:
        return true;
    }
}

// Consumed bytes are dropped only here, before appending. Views that takeLine() handed out point
// into m_buffer and are valid only until the next feed().
HttpRequestParser::Status HttpRequestParser::feed(QByteArrayView data)
{
    if (m_state == State::Error) {
        return Status::Malformed;
    }
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    m_buffer.append(data);
    return parse();
}

HttpRequestParser::Status HttpRequestParser::fail(int status, const char *reason)
{
    m_state = State::Error;
    m_errorStatus = status;
    m_errorReason = reason;
    return Status::Malformed;
}

// m_scanned counts the bytes already searched without a line feed, so the next call resumes there
// rather than rescanning. A missing line feed is TooLong once more than maxLineLength + 1 bytes
// wait; the extra byte leaves room for a CR.
HttpRequestParser::LineResult HttpRequestParser::takeLine(QByteArrayView &line)
{
    const qsizetype available = m_buffer.size() - m_pos;
    const qsizetype end = m_buffer.indexOf('\n', m_pos + m_scanned);
    if (end < 0) {
        m_scanned = available;
        // The line feed may still come, but not after this many bytes.
        return available > m_limits.maxLineLength + 1 ? LineResult::TooLong : LineResult::NeedMore;
    }
    qsizetype length = end - m_pos;
    QByteArrayView text(m_buffer.constData() + m_pos, length);
    // CRLF and a bare LF both end a line. A CR left inside the line is Invalid, and so is a NUL.
    if (text.endsWith('\r')) {
        text.chop(1);
    }
    m_pos = end + 1;
    m_scanned = 0;
    if (text.size() > m_limits.maxLineLength) {
        return LineResult::TooLong;
    }
    for (char c : text) {
        if (c == '\r' || c == '\0') {
            return LineResult::Invalid;
        }
    }
    line = text;
    return LineResult::Line;
}

// The request line must be exactly three fields split by single spaces, with a target in origin
// form (starting with '/'). Control bytes, space, DEL and non-ASCII bytes are refused in the
// target.
bool HttpRequestParser::parseRequestLine(QByteArrayView line)
{
    const qsizetype first = line.indexOf(' ');
    if (first <= 0) {
        return false;
    }
    const qsizetype second = line.indexOf(' ', first + 1);
    if (second < 0 || line.indexOf(' ', second + 1) >= 0) {
        return false;
    }
    const QByteArrayView method = line.first(first);
    const QByteArrayView target = line.sliced(first + 1, second - first - 1);
    const QByteArrayView version = line.sliced(second + 1);
    if (!isToken(method) || target.isEmpty() || target.front() != '/') {
        return false;
    }
    for (char c : target) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            return false;
        }
    }
    // An unknown "HTTP/x" version leaves 505 in m_errorStatus for parse() to report. Any other
    // version text gives 400.
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        m_errorStatus = version.startsWith("HTTP/") ? 505 : 400;
        return false;
    }
    // StrictMode makes a malformed percent-encoding fail the request.
    const QUrl url = QUrl::fromEncoded(target.toByteArray(), QUrl::StrictMode);
    if (!url.isValid()) {
        return false;
    }
    m_request.method = method.toByteArray();
    m_request.url = url;
    m_version = version.toByteArray();
    return true;
}

// A line that starts with whitespace is refused. With keep false, trailer lines are validated and
// then dropped. The caller passes only non-empty lines, so front() is defined.
bool HttpRequestParser::parseHeaderLine(QByteArrayView line, bool keep)
{
    if (isWhitespace(line.front())) {
        return false; // obsolete line folding
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !isToken(line.first(colon))) {
        return false;
    }
    const QByteArrayView value = trimmed(line.sliced(colon + 1));
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7f) {
            return false;
        }
    }
    if (keep) {
        m_request.headers.append({line.first(colon).toByteArray(), value.toByteArray()});
    }
    return true;
}

// The framing and connection options are decided here from every recorded header. Repeated
// Content-Length headers are accepted only when their values are equal. Transfer-Encoding is
// accepted only once and only as exactly "chunked". The request is kept alive by default only for
// HTTP/1.1.
HttpRequestParser::Status HttpRequestParser::headersDone()
{
    QByteArray contentLength;
    bool haveContentLength = false;
    int hosts = 0;
    bool chunked = false;
    bool haveTransferEncoding = false;
    m_expectContinue = false;
    m_keepAlive = m_version == "HTTP/1.1";
    for (const auto &[name, value] : std::as_const(m_request.headers)) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            if (haveContentLength && value != contentLength) {
                return fail(400, "conflicting Content-Length headers");
            }
            haveContentLength = true;
            contentLength = value;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            if (haveTransferEncoding || value.compare("chunked", Qt::CaseInsensitive) != 0) {
                return fail(400, "unsupported Transfer-Encoding");
            }
            haveTransferEncoding = true;
            chunked = true;
        } else if (name.compare("Host", Qt::CaseInsensitive) == 0) {
            ++hosts;
        } else if (name.compare("Connection", Qt::CaseInsensitive) == 0) {
            // "close" is checked first, so "close, keep-alive" closes.
            if (listContains(value, "close")) {
                m_keepAlive = false;
            } else if (listContains(value, "keep-alive")) {
                m_keepAlive = true;
            }
        } else if (name.compare("Expect", Qt::CaseInsensitive) == 0) {
            // Any expectation other than 100-continue fails with 417. 100-continue is honoured
            // only for HTTP/1.1.
            if (value.compare("100-continue", Qt::CaseInsensitive) != 0) {
                return fail(417, "unsupported expectation");
            }
            m_expectContinue = m_version == "HTTP/1.1";
        }
    }
    if (m_version == "HTTP/1.1" && hosts != 1) {
        return fail(400, "an HTTP/1.1 request needs exactly one Host header");
    }
    // A request that carries both Content-Length and Transfer-Encoding has two framings, so it is
    // refused.
    if (chunked && haveContentLength) {
        return fail(400, "both Content-Length and Transfer-Encoding");
    }
    if (chunked) {
        m_state = State::ChunkSize;
        return Status::NeedMore;
    }
    // A request without Content-Length or chunking has no body. "Content-Length: 0" also completes
    // at once.
    if (haveContentLength) {
        const qint64 length = parseDecimal(contentLength);
        if (length < 0) {
            return fail(400, "invalid Content-Length");
        }
        if (length > m_limits.maxBodySize) {
            return fail(413, "body too large");
        }
        m_remaining = length;
    } else {
        m_remaining = 0;
    }
    m_state = m_remaining > 0 ? State::Body : State::Complete;
    return m_state == State::Complete ? Status::Complete : Status::NeedMore;
}

// Chunk extensions after ';' are ignored. For example, "1A;x=y" sets m_remaining to 26. Fifteen
// hex digits give at most 2^60 - 1.
bool HttpRequestParser::parseChunkSize(QByteArrayView line)
{
    const qsizetype semicolon = line.indexOf(';');
    const QByteArrayView digits = trimmed(semicolon >= 0 ? line.first(semicolon) : line);
    // Fifteen hex digits are far more than any body we accept and cannot overflow.
    if (digits.isEmpty() || digits.size() > 15) {
        return false;
    }
    qint64 size = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        size = size * 16 + digit;
    }
    m_remaining = size;
    return true;
}

// Only what is buffered is copied, up to the bytes still owed. The Body and chunk-data states
// return NeedMore until m_remaining reaches 0.
void HttpRequestParser::takeBody()
{
    const qint64 count = qMin<qint64>(m_remaining, m_buffer.size() - m_pos);
    m_request.body.append(m_buffer.constData() + m_pos, count);
    m_pos += count;
    m_remaining -= count;
}

// Each break re-dispatches on the state just set. The loop returns only to ask for more data, on
// completion or on an error.
HttpRequestParser::Status HttpRequestParser::parse()
{
    for (;;) {
        QByteArrayView line;
        switch (m_state) {
        case State::Error:
            return Status::Malformed;
        case State::Complete:
            return Status::Complete;
        case State::RequestLine:
            switch (takeLine(line)) {
            case LineResult::NeedMore:
                return Status::NeedMore;
            case LineResult::TooLong:
                return fail(414, "request line too long");
            case LineResult::Invalid:
                return fail(400, "invalid request line");
            case LineResult::Line:
                break;
            }
            if (line.isEmpty()) {
                continue; // empty lines before a request are tolerated
            }
            // m_errorStatus is cleared so that only a 505 chosen by parseRequestLine() for this
            // line overrides the 400.
            m_errorStatus = 0;
            if (!parseRequestLine(line)) {
                return fail(m_errorStatus ? m_errorStatus : 400, "invalid request line");
            }
            m_state = State::HeaderLine;
            break;
        case State::HeaderLine:
            switch (takeLine(line)) {
            case LineResult::NeedMore:
                return Status::NeedMore;
            case LineResult::TooLong:
                return fail(431, "header line too long");
            case LineResult::Invalid:
                return fail(400, "invalid header line");
            case LineResult::Line:
                break;
            }
            if (line.isEmpty()) {
                const Status status = headersDone();
                if (status != Status::NeedMore) {
                    return status;
                }
                break;
            }
            // m_headerCount also counts trailer lines, so maxHeaders caps headers and trailers
            // together.
            if (++m_headerCount > m_limits.maxHeaders) {
                return fail(431, "too many headers");
            }
            if (!parseHeaderLine(line, true)) {
                return fail(400, "invalid header line");
            }
            break;
        case State::Body:
            takeBody();
            if (m_remaining > 0) {
                return Status::NeedMore;
            }
            m_state = State::Complete;
            break;
        case State::ChunkSize:
            switch (takeLine(line)) {
            case LineResult::NeedMore:
                return Status::NeedMore;
            case LineResult::TooLong:
            case LineResult::Invalid:
                return fail(400, "invalid chunk size line");
            case LineResult::Line:
                break;
            }
            if (!parseChunkSize(line)) {
                return fail(400, "invalid chunk size");
            }
            // The remaining room is compared rather than summed, so nothing can overflow. For
            // example, with maxBodySize 1000, a 900-byte body and a 0x80 chunk, 128 > 100 gives
            // 413.
            if (m_remaining > m_limits.maxBodySize - m_request.body.size()) {
                return fail(413, "body too large");
            }
            // A zero-size chunk is the last one, and the trailer follows it.
            m_state = m_remaining == 0 ? State::Trailer : State::ChunkData;
            break;
        case State::ChunkData:
            takeBody();
            if (m_remaining > 0) {
                return Status::NeedMore;
            }
            m_state = State::ChunkDataEnd;
            break;
        case State::ChunkDataEnd:
            switch (takeLine(line)) {
            case LineResult::NeedMore:
                return Status::NeedMore;
            case LineResult::TooLong:
            case LineResult::Invalid:
                return fail(400, "invalid chunk end");
            case LineResult::Line:
                break;
            }
            // The CRLF must follow the chunk's data at once. Any other bytes there mean the chunk
            // was longer than its size line said.
            if (!line.isEmpty()) {
                return fail(400, "chunk data longer than its size");
            }
            m_state = State::ChunkSize;
            break;
        case State::Trailer:
            switch (takeLine(line)) {
            case LineResult::NeedMore:
                return Status::NeedMore;
            case LineResult::TooLong:
                return fail(431, "trailer line too long");
            case LineResult::Invalid:
                return fail(400, "invalid trailer line");
            case LineResult::Line:
                break;
            }
            if (line.isEmpty()) {
                m_state = State::Complete;
                break;
            }
            if (++m_headerCount > m_limits.maxHeaders) {
                return fail(431, "too many headers");
            }
            if (!parseHeaderLine(line, false)) {
                return fail(400, "invalid trailer line");
            }
            break;
        }
    }
}

// m_pos is left as it is, so any bytes after this request are parsed on the next feed().
// m_keepAlive and m_expectContinue are not reset here; headersDone() sets them again for the next
// request.
FakeRequest HttpRequestParser::takeRequest()
{
    FakeRequest request = std::move(m_request);
    m_request = FakeRequest();
    m_version.clear();
    m_remaining = 0;
    m_headerCount = 0;
    m_state = State::RequestLine;
    return request;
}
