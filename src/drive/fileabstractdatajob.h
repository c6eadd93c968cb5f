// The options shared by the Drive jobs that send file data.
#pragma once

#include <vantrel/core/job.h>
#include <vantrel/vantreldrive_export.h>

#include <QString>
#include <QUrl>

namespace Vantrel2::Drive {

class FileAbstractDataJobPrivate;

/// Base of the jobs that upload, replace or copy file content. It holds the request options the
/// service takes as query items and writes them into every URL its subclasses build
/// (updateUrl()). The option setters are ignored (with a warning) while the job runs, except
/// setSupportsAllDrives(), which is taken at any time.
class VANTRELDRIVE_EXPORT FileAbstractDataJob : public Vantrel2::Job
{
    Q_OBJECT
    Q_PROPERTY(bool convert READ convert WRITE setConvert)
    Q_PROPERTY(bool enforceSingleParent READ enforceSingleParent WRITE setEnforceSingleParent)
    Q_PROPERTY(QString includePermissionsForView READ includePermissionsForView WRITE setIncludePermissionsForView)
    Q_PROPERTY(bool ocr READ ocr WRITE setOcr)
    Q_PROPERTY(QString ocrLanguage READ ocrLanguage WRITE setOcrLanguage)
    Q_PROPERTY(bool pinned READ pinned WRITE setPinned)
    Q_PROPERTY(bool supportsAllDrives READ supportsAllDrives WRITE setSupportsAllDrives)
    Q_PROPERTY(QString timedTextLanguage READ timedTextLanguage WRITE setTimedTextLanguage)
    Q_PROPERTY(QString timedTextTrackName READ timedTextTrackName WRITE setTimedTextTrackName)
    Q_PROPERTY(bool useContentAsIndexableText READ useContentAsIndexableText WRITE setUseContentAsIndexableText)

public:
    explicit FileAbstractDataJob(const QSharedPointer<Vantrel2::Account> &account, QObject *parent = nullptr);
    ~FileAbstractDataJob() override;

    /// Whether the service converts the content to the matching Google Docs format.
    bool convert() const;
    void setConvert(bool convert);

    bool enforceSingleParent() const;
    void setEnforceSingleParent(bool enforceSingleParent);

    /// Sent only when not empty.
    QString includePermissionsForView() const;
    void setIncludePermissionsForView(const QString &includePermissionsForView);

    /// Whether the service runs text recognition on images and PDF files.
    bool ocr() const;
    void setOcr(bool ocr);

    /// Sent only together with ocr() and when not empty.
    QString ocrLanguage() const;
    void setOcrLanguage(const QString &ocrLanguage);

    /// Whether the service keeps the new head revision for good.
    bool pinned() const;
    void setPinned(bool pinned);

    /// Whether the application supports shared drives; true by default.
    bool supportsAllDrives() const;
    void setSupportsAllDrives(bool supportsAllDrives);

    /// Sent only when not empty.
    QString timedTextLanguage() const;
    void setTimedTextLanguage(const QString &timedTextLanguage);

    /// Sent only when not empty.
    QString timedTextTrackName() const;
    void setTimedTextTrackName(const QString &timedTextTrackName);

    bool useContentAsIndexableText() const;
    void setUseContentAsIndexableText(bool useContentAsIndexableText);

    /// Writes the options into @p url's query (replacing items of the same keys; the flags always,
    /// the texts only when set) and returns a copy of the changed URL.
    QUrl updateUrl(QUrl &url);

protected:
    /// For the jobs that extend the private data (a class derived from FileAbstractDataJobPrivate).
    FileAbstractDataJob(FileAbstractDataJobPrivate &dd, QObject *parent);

private:
    Q_DECLARE_PRIVATE(FileAbstractDataJob)
};

} // namespace Vantrel2::Drive
