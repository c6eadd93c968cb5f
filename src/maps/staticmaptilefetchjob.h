// Downloads a static map image.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/vantrelmaps_export.h>

#include <QPixmap>
#include <QUrl>

namespace Vantrel2 {

class StaticMapUrl;
class StaticMapTileFetchJobPrivate;

/// Downloads one static map image, without an account, and keeps it as a pixmap. The
/// application needs a QGuiApplication. A reply that holds no image ends the job without error
/// and with a null pixmap; error statuses are the job's usual ones.
class VANTRELMAPS_EXPORT StaticMapTileFetchJob : public Job
{
    Q_OBJECT

public:
    /// Downloads the image of @p url's url().
    explicit StaticMapTileFetchJob(const StaticMapUrl &url, QObject *parent = nullptr);
    explicit StaticMapTileFetchJob(const QUrl &url, QObject *parent = nullptr);
    ~StaticMapTileFetchJob() override;

    /// The downloaded image; a null pixmap (with a warning) while the job runs.
    QPixmap tilePixmap() const;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(StaticMapTileFetchJob)
    Q_DECLARE_PRIVATE(StaticMapTileFetchJob)
};

} // namespace Vantrel2
