// Captures what the libraries write to the "vantrel" logging category.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace VantrelTest {

/// While alive, records every message of the category "vantrel" (other categories pass through to
/// the previous handler). With Debug, the category's debug lines are enabled for its lifetime.
/// One capture at a time.
class LogCapture
{
public:
    enum Verbosity {
        DefaultLevels,
        Debug
    };
    explicit LogCapture(Verbosity verbosity = Debug);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    struct Message {
        QtMsgType type;
        QString text;
    };

    QList<Message> messages() const;
    QStringList texts(QtMsgType type) const;
    QStringList warnings() const { return texts(QtWarningMsg); }
    QStringList debugs() const { return texts(QtDebugMsg); }
    /// Whether a message of @p type equals @p text exactly.
    bool contains(QtMsgType type, const QString &text) const;
    /// Whether a message of @p type contains @p fragment.
    bool containsFragment(QtMsgType type, const QString &fragment) const;
    void clear();

private:
    Verbosity m_verbosity;
};

} // namespace VantrelTest
