/*
 * Installs the library's Qt translation catalogues once the application object exists, and
 * reinstalls them when the language changes. translationLocale() picks the locale from the first
 * entry of LANGUAGE, or else the system locale. translationCandidates() expands that locale's UI
 * languages so that each regional name is followed by its bare language. loadTranslations() always
 * installs English and then the first candidate catalogue found. On the first run it also installs
 * a watcher, which repeats the load on a LanguageChange sent to the application whenever the
 * locale name differs from the one last loaded.
 */
#include "translationloader_p.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QStandardPaths>
#include <QThread>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2 {

namespace {

QString localeName(const QLocale &locale)
{
    // QLocale::name() already separates with '_'; keep it so should that ever change.
    return locale.name().replace(u'-', u'_');
}

/// Loads the catalogues again when the application's language changes to another locale.
class LanguageChangeWatcher : public QObject
{
    Q_OBJECT
public:
    // Starting from the current name means a LanguageChange that leaves the locale as it is
    // triggers no reload.
    explicit LanguageChangeWatcher(QObject *parent)
        : QObject(parent)
        , loadedLanguage(localeName(translationLocale()))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only events sent to the application object count. The event is always passed on, never
        // consumed.
        if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance()) {
            const QString language = localeName(translationLocale());
            if (language != loadedLanguage) {
                loadedLanguage = language;
                loadTranslations(true);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString loadedLanguage;
};

void loadTranslationsAtStartup()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The translators and the event filter belong to the application object, so they must be
    // created on its thread. From any other thread, the load is queued to run in the application's
    // event loop.
    if (QThread::currentThread() == app->thread()) {
        loadTranslations(false);
    } else {
        QMetaObject::invokeMethod(
            app, [] { loadTranslations(false); }, Qt::QueuedConnection);
    }
}

// Runs when the application object is constructed, or at once when the library is loaded into a
// running application.
Q_COREAPP_STARTUP_FUNCTION(loadTranslationsAtStartup)

} // namespace

QLocale translationLocale()
{
    // LANGUAGE is a colon-separated list. "de:fr" gives "de", while ":fr" has an empty first entry
    // and falls back to the system locale.
    const QString languages = qEnvironmentVariable("LANGUAGE");
    if (!languages.isEmpty()) {
        const QString first = languages.section(u':', 0, 0);
        if (!first.isEmpty()) {
            return QLocale(first);
        }
    }
    return QLocale::system();
}

QStringList translationCandidates(const QStringList &uiLanguages)
{
    QStringList languages = uiLanguages;
    // ["de-CH","fr"] becomes ["de_CH","de","fr"]. With ["en_US","en_GB"], the prefix goes after
    // the last later entry starting with it, giving ["en_US","en_GB","en"]. An entry with no '_',
    // or with '_' first, is left alone.
    for (qsizetype i = 0; i < languages.size(); ++i) {
        QString &entry = languages[i];
        entry.replace(u'-', u'_');
        const qsizetype separator = entry.indexOf(u'_');
        if (separator < 1) {
            continue;
        }
        const QString prefix = entry.left(separator);
        qsizetype insertAt = i + 1;
        bool listed = false;
        for (qsizetype j = i + 1; j < languages.size(); ++j) {
            if (languages.at(j) == prefix) {
                listed = true;
                break;
            }
            if (languages.at(j).startsWith(prefix)) {
                insertAt = j + 1;
            }
        }
        if (!listed) {
            languages.insert(insertAt, prefix);
        }
    }
    // Keeps the first occurrence, so a language's earliest position wins.
    languages.removeDuplicates();
    return languages;
}

bool loadTranslation(const QString &language)
{
    // The application's own catalogue first, then the one installed with the libraries
    // (<prefix>/share/locale/...).
    const QString name = "locale/"_L1 + language + "/LC_MESSAGES/libvantrel6_qt.qm"_L1;
    QString path = QStandardPaths::locate(QStandardPaths::AppLocalDataLocation, name);
    if (path.isEmpty()) {
        path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, name);
    }
    if (path.isEmpty()) {
        return false;
    }
    QCoreApplication *app = QCoreApplication::instance();
    // The translator is parented to the application so it lives as long as it; a catalogue that
    // fails to load is deleted again.
    auto *translator = new QTranslator(app);
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void loadTranslations(bool reload)
{
    // Qt searches the most recently installed translator first, so the catalogue chosen below
    // overrides English, and English fills its gaps.
    loadTranslation(u"en"_s);

    const QStringList languages = translationCandidates(translationLocale().uiLanguages());
    for (const QString &language : languages) {
        // Reaching "en" stops the search: English is already installed, and any language listed
        // after it must not take precedence.
        if (language == "en"_L1 || loadTranslation(language)) {
            break;
        }
    }

    // Only the first load installs a watcher; reloads reuse it.
    if (!reload) {
        QCoreApplication *app = QCoreApplication::instance();
        auto *watcher = new LanguageChangeWatcher(app);
        app->installEventFilter(watcher);
    }
}

} // namespace Vantrel2

#include "translationloader.moc"
