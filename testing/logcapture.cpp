/*
 * Installs a process-wide Qt message handler that copies each message whose category is exactly
 * "vantrel" into a shared, mutex-guarded list, then hands every message on to the handler
 * installed before it. The constructor empties the list and, with Debug, enables the category's
 * debug lines before it installs the handler. The destructor puts the previous handler back and
 * clears the filter rules. The query methods take a copy of the list under the lock and filter
 * that copy.
 */
#include "logcapture.h"

#include <QLoggingCategory>
#include <QMutex>

using namespace VantrelTest;

namespace {
// The handler that was installed before the live capture, so that captureHandler can pass messages
// on and the destructor can reinstall it.
QtMessageHandler previousHandler = nullptr;
QList<LogCapture::Message> captured;
QMutex capturedLock;

void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category name must match exactly; messages of any other category are only passed on.
    if (context.category && qstrcmp(context.category, "vantrel") == 0) {
        QMutexLocker locker(&capturedLock);
        captured.append({type, message});
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}
} // namespace

LogCapture::LogCapture(Verbosity verbosity)
    : m_verbosity(verbosity)
{
    // The list is a file-level global that outlives each capture, so it is emptied here; otherwise
    // an earlier capture's messages would show up in this one.
    clear();
    if (m_verbosity == Debug) {
        QLoggingCategory::setFilterRules(QStringLiteral("vantrel.debug=true"));
    }
    previousHandler = qInstallMessageHandler(captureHandler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    if (m_verbosity == Debug) {
        QLoggingCategory::setFilterRules(QString());
    }
}

QList<LogCapture::Message> LogCapture::messages() const
{
    QMutexLocker locker(&capturedLock);
    return captured;
}

QStringList LogCapture::texts(QtMsgType type) const
{
    QStringList result;
    const auto all = messages();
    for (const auto &message : all) {
        if (message.type == type) {
            result.append(message.text);
        }
    }
    return result;
}

bool LogCapture::contains(QtMsgType type, const QString &text) const
{
    return texts(type).contains(text);
}

bool LogCapture::containsFragment(QtMsgType type, const QString &fragment) const
{
    const auto list = texts(type);
    for (const auto &text : list) {
        if (text.contains(fragment)) {
            return true;
        }
    }
    return false;
}

void LogCapture::clear()
{
    QMutexLocker locker(&capturedLock);
    captured.clear();
}
