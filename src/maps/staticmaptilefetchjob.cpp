/*
 * Downloads a static map image with a plain GET and keeps it as a pixmap. start() queues a request
 * for the stored url, marked so that the reply body reaches handleReply() as raw bytes.
 * dispatchRequest() sends the request without a body. handleReply() decodes the bytes into the
 * pixmap and finishes the job, after which tilePixmap() returns the image.
 */
#include <vantrel/maps/staticmaptilefetchjob.h>

#include <vantrel/core/debug.h>
#include <job_p.h>
#include <vantrel/maps/staticmapurl.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Vantrel2;

namespace Vantrel2 {

class StaticMapTileFetchJobPrivate : public JobPrivate
{
public:
    QUrl url;
    QPixmap tilePixmap;
};

} // namespace Vantrel2

StaticMapTileFetchJob::StaticMapTileFetchJob(const StaticMapUrl &url, QObject *parent)
    : StaticMapTileFetchJob(url.url(), parent)
{
}

StaticMapTileFetchJob::StaticMapTileFetchJob(const QUrl &url, QObject *parent)
    : Job(*new StaticMapTileFetchJobPrivate, parent)
{
    Q_D(StaticMapTileFetchJob);
    d->url = url;
}

StaticMapTileFetchJob::~StaticMapTileFetchJob() = default;

QPixmap StaticMapTileFetchJob::tilePixmap() const
{
    // The pixmap is set only in handleReply(), just before the job finishes.
    if (isRunning()) {
        qCWarning(logCategory) << "Called tilePixmap on a running job!";
        return QPixmap();
    }
    Q_D(const StaticMapTileFetchJob);
    return d->tilePixmap;
}

void StaticMapTileFetchJob::start()
{
    Q_D(StaticMapTileFetchJob);
    QNetworkRequest request(d->url);
    // The image is kept as it comes, not read as JSON.
    request.setAttribute(JobPrivate::RawContentAttribute, true);
    enqueueRequest(request);
}

void StaticMapTileFetchJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                            const QByteArray &data, const QString &contentType)
{
    // A GET carries no body, so the data and content type passed in with the request are dropped.
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    accessManager->get(request);
}

void StaticMapTileFetchJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_D(StaticMapTileFetchJob);
    // A body that is no image (an error page sent with a success status) leaves a null pixmap.
    QPixmap pixmap;
    pixmap.loadFromData(rawData);
    // Each reply replaces the stored pixmap, a null one included.
    d->tilePixmap = pixmap;
    emitFinished();
}
