// Replaces a contact's photo.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class PersonPhotoUpdateJobPrivate;

/// Uploads new photo bytes (the content of an image file) for the contact @p resourceName
/// ("people/…") with one PATCH. items() then holds the person as the service describes it.
class VANTRELPEOPLE_EXPORT PersonPhotoUpdateJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    PersonPhotoUpdateJob(const QString &resourceName, const QByteArray &photoData,
                         const QSharedPointer<Account> &account, QObject *parent = nullptr);
    ~PersonPhotoUpdateJob() override;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PersonPhotoUpdateJob)
    Q_DECLARE_PRIVATE(PersonPhotoUpdateJob)
};

} // namespace Vantrel2::People
