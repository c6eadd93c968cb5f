// Reads file metadata: files by identifier, or the file list with an optional search query.
#pragma once

#include <vantrel/core/fetchjob.h>
#include <vantrel/drive/file.h>
#include <vantrel/drive/searchquery.h>
#include <vantrel/vantreldrive_export.h>

#include <QStringList>

namespace Vantrel2::Drive {

class FileFetchJobPrivate;

/// Reads files from Drive. In identifier mode it sends one GET per identifier, in the order
/// given, each after the previous reply; in list mode one GET of the file list (filtered by a
/// search query when one is given) and one more per "nextLink". The files end up in items(), in
/// order, as QSharedPointer<Object> holding a File. A reply that is not a file (identifier mode)
/// or not a file list (list mode) ends the job with Error::BadResponse; a search query that is not
/// valid ends it before anything is sent.
class VANTRELDRIVE_EXPORT FileFetchJob : public Vantrel2::FetchJob
{
    Q_OBJECT
    /// Kept for the jobs that update files; the fetch sends no item for it.
    Q_PROPERTY(bool updateViewedDate READ updateViewedDate WRITE setUpdateViewedDate)

public:
    /// Ready-made field lists for setFields().
    struct VANTRELDRIVE_EXPORT FieldShorthands {
        /// id, title, mimeType, createdDate, modifiedDate, fileSize, downloadUrl, permissions.
        static const QStringList &basicFields();
        /// createdDate, modifiedDate, modifiedByMeDate, lastModifiedByMeDate, lastViewedByMeDate,
        /// markedViewedByMeDate.
        static const QStringList &accessFields();
        /// sharedWithMeDate, writersCanShare, shared, owners, sharingUser, ownerNames.
        static const QStringList &sharingFields();
    };

    /// Identifier mode with one file.
    explicit FileFetchJob(const QString &fileId, const QSharedPointer<Vantrel2::Account> &account,
                          QObject *parent = nullptr);
    /// Identifier mode with the files in order; an empty list finishes at once with no items.
    explicit FileFetchJob(const QStringList &filesIds, const QSharedPointer<Vantrel2::Account> &account,
                          QObject *parent = nullptr);
    /// List mode over every file.
    explicit FileFetchJob(const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    /// List mode over the files @p query matches (the job keeps a copy).
    explicit FileFetchJob(const FileSearchQuery &query, const QSharedPointer<Vantrel2::Account> &account,
                          QObject *parent = nullptr);
    ~FileFetchJob() override;

    /// The members of each file to return (File::Fields names); empty for all. The job adds
    /// "kind" and, in list mode, wraps the list in "items(...)" beside the list's own keys.
    QStringList fields() const;
    /// Ignored (with a warning) while the job runs.
    void setFields(const QStringList &fields);

    bool updateViewedDate() const;
    /// Ignored (with a warning) while the job runs.
    void setUpdateViewedDate(bool updateViewedDate);

    /// Whether a list holds the items of shared drives too ("includeItemsFromAllDrives"); true by
    /// default. Taken by the next request the job builds.
    bool includeItemsFromAllDrives() const;
    void setIncludeItemsFromAllDrives(bool includeItemsFromAllDrives);
    /// Whether the application supports shared drives ("supportsAllDrives"); true by default.
    /// Taken by the next request the job builds.
    bool supportsAllDrives() const;
    void setSupportsAllDrives(bool supportsAllDrives);

protected:
    void start() override;
    Vantrel2::ObjectsList handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData) override;

    /// For the jobs that extend the private data (a class derived from FileFetchJobPrivate).
    FileFetchJob(FileFetchJobPrivate &dd, QObject *parent);

private:
    Q_DECLARE_PRIVATE(FileFetchJob)
};

} // namespace Vantrel2::Drive
