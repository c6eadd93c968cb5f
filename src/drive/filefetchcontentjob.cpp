#include <vantrel/drive/filefetchcontentjob.h>
#include "transfer_p.h"

#include <vantrel/core/debug.h>
#include <fetchjob_p.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

using namespace Vantrel2;
using namespace Vantrel2::Drive;

namespace Vantrel2::Drive {

class FileFetchContentJobPrivate : public Vantrel2::FetchJobPrivate
{
public:
    QUrl url;
    QByteArray contentData;
    bool nullFile = false;
    /// A file was given: the URL is its download address.
    bool fromFile = false;
    /// The file's size, when its metadata gave one; 0 otherwise.
    qint64 declaredSize = 0;
};

} // namespace Vantrel2::Drive

FileFetchContentJob::FileFetchContentJob(const FilePtr &file, const QSharedPointer<Account> &account, QObject *parent)
    : FileFetchContentJob(file ? file->downloadUrl() : QUrl(), account, parent)
{
    Q_D(FileFetchContentJob);
    d->nullFile = !file;
    d->fromFile = true;
    d->declaredSize = file ? std::max<qint64>(file->fileSize(), 0) : 0;
}

FileFetchContentJob::FileFetchContentJob(const QUrl &url, const QSharedPointer<Account> &account, QObject *parent)
    : FetchJob(*new FileFetchContentJobPrivate, parent)
{
    Q_D(FileFetchContentJob);
    d->account = account;
    d->url = url;
}

FileFetchContentJob::~FileFetchContentJob() = default;

QByteArray FileFetchContentJob::data() const
{
    Q_D(const FileFetchContentJob);
    return d->contentData;
}

void FileFetchContentJob::start()
{
    Q_D(FileFetchContentJob);
    if (d->nullFile) {
        d->finishWithError(Unclassified, tr("No file given to download"));
        return;
    }
    if (d->url.isEmpty() || !d->url.isValid() || d->url.isRelative()) {
        // Nothing to address: the request would go nowhere, or to the root of whatever host an
        // application's network access manager puts in.
        qCWarning(logCategory) << "No address to download from; nothing is sent";
        d->finishWithError(Unclassified, d->fromFile ? tr("The file has no content to download: a Google document is downloaded through one of its export links.") : tr("There is no address to download from."));
        return;
    }
    QNetworkRequest request(d->url);
    // The content is the file's, of any size: not held to the bound of a JSON reply. The file's
    // size from its metadata sizes the buffer and bounds a body of no declared length.
    request.setAttribute(JobPrivate::RawContentAttribute, true);
    if (d->declaredSize > 0) {
        request.setAttribute(JobPrivate::DeclaredSizeAttribute, d->declaredSize);
    }
    enqueueRequest(request);
}

void FileFetchContentJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                          const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    QNetworkReply *reply = accessManager->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        const auto [processed, all] = progressCounts(received, total);
        emitProgress(processed, all);
    });
}

void FileFetchContentJob::handleReply(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_D(FileFetchContentJob);
    d->contentData = rawData;
}

ObjectsList FileFetchContentJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    Q_UNUSED(reply)
    Q_UNUSED(rawData)
    return {};
}
