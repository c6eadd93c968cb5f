/*
 * Builds one request line from socket pieces, clamped to room() so that the buffer never grows
 * past maxLineLength.
 */
#include "loopbackrequestreader_p.h"

using namespace Vantrel2;

LoopbackRequestReader::State LoopbackRequestReader::feed(QByteArrayView data)
{
    if (m_state != State::NeedMore) {
        return m_state;
    }
    // With 8190 bytes held, room() is 2, so a piece "ab\n" finds no line feed within its first two
    // bytes and the reader ends TooLong.
    const qsizetype usable = qMin(data.size(), room());
    const qsizetype lineEnd = data.first(usable).indexOf('\n');
    if (lineEnd < 0) {
        m_buffer.append(data.first(usable));
        if (m_buffer.size() >= maxLineLength) {
            m_buffer.clear();
            m_state = State::TooLong;
        }
        return m_state;
    }
    m_buffer.append(data.first(lineEnd));
    if (m_buffer.endsWith('\r')) {
        m_buffer.chop(1);
    }
    m_state = State::Complete;
    return m_state;
}
