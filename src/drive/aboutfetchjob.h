// Fetches the about resource.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/drive/about.h>
#include <vantrel/vantreldrive_export.h>

namespace Vantrel2::Drive {

class AboutFetchJobPrivate;

/// Reads the signed-in user's about resource (one GET of "/drive/v2/about"). Set the options
/// right after construction: the job starts on the next loop turn, and a setter called while it
/// runs leaves the value unchanged (with a warning). A reply that is not an about resource ends
/// the job with Error::BadResponse.
class VANTRELDRIVE_EXPORT AboutFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT
    /// Whether the counts include items the user subscribed to; true by default.
    Q_PROPERTY(bool includeSubscribed READ includeSubscribed WRITE setIncludeSubscribed)
    /// The most change ids to count in remainingChangeIds; 0 (the default) sends none.
    Q_PROPERTY(qlonglong maxChangeIdCount READ maxChangeIdCount WRITE setMaxChangeIdCount)
    /// The change id to count remainingChangeIds from; 0 (the default) sends none.
    Q_PROPERTY(qlonglong startChangeId READ startChangeId WRITE setStartChangeId)

public:
    explicit AboutFetchJob(const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~AboutFetchJob() override;

    bool includeSubscribed() const;
    void setIncludeSubscribed(bool includeSubscribed);
    qlonglong maxChangeIdCount() const;
    void setMaxChangeIdCount(qlonglong maxChangeIdCount);
    qlonglong startChangeId() const;
    void setStartChangeId(qlonglong startChangeId);

    /// The about resource of the last run; null while the job runs or when there is none.
    AboutPtr aboutData() const;

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

private:
    Q_DECLARE_PRIVATE(AboutFetchJob)
};

} // namespace Vantrel2::Drive
