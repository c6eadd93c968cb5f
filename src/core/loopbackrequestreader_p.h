// Reads the request line of the browser's redirect to the loopback listener.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Vantrel2 {

/// Incremental reader of one HTTP request line, fed with whatever a socket delivered. The line
/// ends at the first line feed (a carriage return before it is dropped); it may arrive in any
/// number of pieces. A line longer than maxLineLength bytes, line end included, is refused
/// without buffering more than that. Bytes after the line end are ignored.
class LoopbackRequestReader
{
public:
    enum class State {
        NeedMore, ///< no line end yet
        Complete, ///< line() holds the request line
        TooLong,  ///< maxLineLength bytes arrived without a line end
    };

    static constexpr qsizetype maxLineLength = 8 * 1024;

    /// Takes the next piece of input; once the state is no longer NeedMore the input is ignored.
    State feed(QByteArrayView data);
    /// How many further bytes the reader can use; callers read no more than this from the socket.
    qsizetype room() const { return m_state == State::NeedMore ? maxLineLength - m_buffer.size() : 0; }

    State state() const { return m_state; }
    /// The request line without its line end; empty unless the state is Complete.
    QByteArray line() const { return m_state == State::Complete ? m_buffer : QByteArray(); }

private:
    QByteArray m_buffer;
    State m_state = State::NeedMore;
};

} // namespace Vantrel2
