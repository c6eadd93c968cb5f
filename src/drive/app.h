// An application known to the user's Drive.
#pragma once

#include <vantrel/core/object.h>
#include <vantrel/vantreldrive_export.h>

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace Vantrel2::Drive {

struct RecordAccess;

/// One application as the user's Drive reports it (kind "drive#app"): what it opens and creates,
/// whether it is installed and authorized, and its icons. Read from replies only.
class VANTRELDRIVE_EXPORT App : public Vantrel2::Object
{
public:
    /// One icon of the application.
    class VANTRELDRIVE_EXPORT Icon
    {
    public:
        /// What the icon stands for; a text the service does not name reads as UndefinedCategory.
        enum Category {
            UndefinedCategory = 0,
            ApplicationCategory = 1,
            DocumentCategory = 2,
            DocumentSharedCategory = 3,
        };

        Icon();
        Icon(const Icon &other);
        Icon &operator=(const Icon &) = delete;
        virtual ~Icon();

        /// The fields in order; the first difference writes one debug line and gives false.
        bool operator==(const Icon &other) const;

        Category category() const;
        /// The edge length in pixels; -1 on an icon that was not read, 0 when the reply gave none.
        int size() const;
        QUrl iconUrl() const;

    private:
        friend struct RecordAccess;
        class Private;
        std::unique_ptr<Private> d;
    };
    using IconPtr = QSharedPointer<Icon>;
    using IconsList = QList<IconPtr>;

    App();
    App(const App &other);
    App &operator=(const App &) = delete;
    ~App() override;

    /// Entity tags first, then the fields in order (the icons by content); the first difference
    /// writes one debug line (such as "iconss don't match") and gives false.
    bool operator==(const App &other) const;

    QString id() const;
    QString name() const;
    /// The kind of object the application creates, as the service names it.
    QString objectType() const;
    bool supportsCreate() const;
    bool supportsImport() const;
    bool installed() const;
    bool authorized() const;
    /// Whether the application opens its file types by default.
    bool useByDefault() const;
    QUrl productUrl() const;
    QStringList primaryMimeTypes() const;
    QStringList secondaryMimeTypes() const;
    QStringList primaryFileExtensions() const;
    QStringList secondaryFileExtensions() const;
    IconsList icons() const;

    /// One application from its JSON text; null for text that is not JSON or not an app.
    static QSharedPointer<App> fromJSON(const QByteArray &jsonData);
    /// The applications of an app list ("drive#appList"); other elements are skipped.
    static QList<QSharedPointer<App>> fromJSONFeed(const QByteArray &jsonData);

private:
    friend struct RecordAccess;
    class Private;
    std::unique_ptr<Private> d;
};

using AppPtr = QSharedPointer<App>;
using AppsList = QList<AppPtr>;

} // namespace Vantrel2::Drive
