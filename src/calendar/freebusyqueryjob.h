// Asking when a calendar is busy.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/vantrelcalendar_export.h>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace Vantrel2 {

class FreeBusyQueryJobPrivate;

/// Asks when the calendar @p id (or the person of an e-mail address) is busy between two instants:
/// one POST, whose busy periods busy() gives afterwards; items() stays empty. When the service
/// reports errors for the calendar, the job ends with HttpNotFound and no periods.
class VANTRELCALENDAR_EXPORT FreeBusyQueryJob : public FetchJob
{
    Q_OBJECT

public:
    FreeBusyQueryJob(const QString &id, const QDateTime &timeMin, const QDateTime &timeMax,
                     const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~FreeBusyQueryJob() override;

    /// The busy periods (start, end) in the reply's order; an end the reply lacks is invalid.
    QList<QPair<QDateTime, QDateTime>> busy() const;
    QString id() const;
    QDateTime timeMin() const;
    QDateTime timeMax() const;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(FreeBusyQueryJob)
    Q_DECLARE_PRIVATE(FreeBusyQueryJob)
};

} // namespace Vantrel2
