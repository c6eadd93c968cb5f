// Downloads the content of a Drive file.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/drive/file.h>
#include <vantrel/vantreldrive_export.h>

#include <QByteArray>
#include <QUrl>

namespace Vantrel2::Drive {

class FileFetchContentJobPrivate;

/// Downloads one file's content (or any URL) with the account's authorisation and keeps the bytes
/// exactly as received, whatever their type; data() holds them after a successful run. The content
/// is asked for as it is, uncompressed ("Accept-Encoding: identity"); a reply in a content coding
/// all the same ends the job with BadResponse, as does one whose transfer broke off: a body
/// shorter than its Content-Length, a chunked body cut before its end, a connection reset.
///
/// The transfer's own framing says whether the body is whole. The file's fileSize() is only a
/// hint, since the file may have changed since its metadata was read: a body of another size
/// downloads whole. It sizes the buffer, and bounds a body without a Content-Length (one sent in
/// chunks, or one that ends with the connection) against one that never ends: such a body may
/// run a quarter past the file's size and 1 MiB beyond that, and one longer ends the job with
/// BadResponse (fetch the file's metadata again for a file that grew more). Without a
/// Content-Length or a file size only memory bounds the body. The body is read into one buffer as
/// it arrives, allocated once when its size is known. Progress counts bytes (total -1 while the
/// size is unknown; both scaled down alike past 2 GiB). A network failure ends the job with an
/// error. The account's token goes only to the service's hosts: an address elsewhere is fetched
/// without it. items() stays empty.
class VANTRELDRIVE_EXPORT FileFetchContentJob : public Vantrel2::FetchJob
{
    Q_OBJECT

public:
    /// The file's download URL; a null file, or one without a download URL (a Google document,
    /// whose content is had through its export links), ends the job with an error before
    /// anything is sent.
    explicit FileFetchContentJob(const FilePtr &file, const QSharedPointer<Vantrel2::Account> &account,
                                 QObject *parent = nullptr);
    /// Any address; an empty or relative one ends the job with an error before anything is sent.
    explicit FileFetchContentJob(const QUrl &url, const QSharedPointer<Vantrel2::Account> &account,
                                 QObject *parent = nullptr);
    ~FileFetchContentJob() override;

    /// The downloaded bytes; empty before a successful run.
    QByteArray data() const;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(FileFetchContentJob)
};

} // namespace Vantrel2::Drive
