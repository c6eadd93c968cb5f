// Removes a contact's photo.
#pragma once

#include <vantrel/core/modifyjob.h>
#include <vantrel/vantrelpeople_export.h>


namespace Vantrel2::People {

class PersonPhotoDeleteJobPrivate;

/// Removes the photo of the contact @p resourceName ("people/…") with one DELETE. items() then
/// holds the person as the service describes it.
class VANTRELPEOPLE_EXPORT PersonPhotoDeleteJob : public Vantrel2::ModifyJob
{
    Q_OBJECT

public:
    PersonPhotoDeleteJob(const QString &resourceName, const QSharedPointer<Account> &account,
                         QObject *parent = nullptr);
    ~PersonPhotoDeleteJob() override;

protected:
    void start() override;
    void dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override;
    ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DISABLE_COPY_MOVE(PersonPhotoDeleteJob)
    Q_DECLARE_PRIVATE(PersonPhotoDeleteJob)
};

} // namespace Vantrel2::People
