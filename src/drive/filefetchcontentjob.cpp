#include <vantrel/drive/filefetchcontentjob.h>
#include "transfer_p.h"

#include <vantrel/core/debug.h>
#include <fetchjob_p.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Vantrel2;
using namespace Vantrel2::Drive;

namespace Vantrel2::Drive {

class FileFetchContentJobPrivate : public Vantrel2::FetchJobPrivate
{
public:
    QUrl url;
    QByteArray contentData;
    bool nullFile = false;
};

} // namespace Vantrel2::Drive

FileFetchContentJob::FileFetchContentJob(const FilePtr &file, const QSharedPointer<Account> &account, QObject *parent)
    : FileFetchContentJob(file ? file->downloadUrl() : QUrl(), account, parent)
{
    Q_D(FileFetchContentJob);
    d->nullFile = !file;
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
    QNetworkRequest request(d->url);
    // The content is the file's, of any size: not held to the bound of a JSON reply.
    request.setAttribute(JobPrivate::RawContentAttribute, true);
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
