/*
 * Tests the loader that picks and installs translation catalogues from the locale, covering
 * candidate lists, the locale choice, loading at startup, reloading on a language change and log
 * category levels. Cases whose result depends on the process environment at application
 * construction run a child copy of this executable, which main dispatches by a mode argument. The
 * in-process cases share one application that main builds after installing the en, de and fr
 * catalogues and setting LANGUAGE=de. The cleanup slot restores LANGUAGE=de so later slots start
 * from that state.
 */
#include <vantrel/core/debug.h>
#include "core/translationloader_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTranslator>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

namespace {

// The application's local data location (organisation VantrelTest, application translations)
// below the data directory @p dataDir.
QString appDataDir(const QString &dataDir)
{
    // Matches the organisation and application names set in main, so the loader looks for its own
    // catalogues here when XDG_DATA_HOME is dataDir.
    return dataDir + "/VantrelTest/translations"_L1;
}

// Installs the test catalogues of @p languages as "locale/<language>/LC_MESSAGES/libvantrel6_qt.qm"
// below @p root.
bool installCatalogues(const QString &root, const QStringList &languages)
{
    // Each language gets its own directory, because the loader reads the language from the
    // directory name.
    for (const QString &language : languages) {
        const QString dir = root + "/locale/"_L1 + language + "/LC_MESSAGES"_L1;
        // Stops at the first language whose directory or copy fails, leaving earlier copies in
        // place; QFile::copy also fails if the target already exists.
        if (!QDir().mkpath(dir)
            || !QFile::copy(QStringLiteral(TEST_CATALOGUE_DIR "/") + language + ".qm"_L1,
                            dir + "/libvantrel6_qt.qm"_L1)) {
            return false;
        }
    }
    return true;
}

// The languages of the catalogues installed into the application, in the order they were installed;
// with @p markGeneric, those found outside the application's own data location are marked.
QStringList loadedLanguages(bool markGeneric = false)
{
    // Example: a translator loaded from ".../locale/de_AT/LC_MESSAGES/libvantrel6_qt.qm" yields
    // "de_AT", or "de_AT (generic)" when the path is outside the application's own location and
    // markGeneric is set.
    QStringList languages;
    // Only direct children of the application are counted, so every installed catalogue must be
    // parented to it.
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
    for (const QTranslator *translator : translators) {
        QDir dir = QFileInfo(translator->filePath()).dir(); // <language>/LC_MESSAGES
        dir.cdUp();
        // Tells the two locations apart by path alone; this works because appDataDir puts the
        // application's catalogues under this exact segment.
        const bool generic = !translator->filePath().contains("/VantrelTest/translations/locale/"_L1);
        languages.append(dir.dirName() + (markGeneric && generic ? " (generic)"_L1 : ""_L1));
    }
    return languages;
}

QString probeText()
{
    // Each test catalogue translates this source text to its own language name, so the result
    // shows which installed translator wins.
    return QCoreApplication::translate("VantrelTest", "probe");
}

// Gives a child a neutral environment, so the parent's locale and logging settings do not decide
// what the child loads or prints.
QProcessEnvironment childEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QStringList keys = env.keys();
    for (const QString &key : keys) {
        if (key == "LANG"_L1 || key == "LANGUAGE"_L1 || key.startsWith("LC_"_L1) || key.startsWith("QT_LOGGING"_L1)) {
            env.remove(key);
        }
    }
    // Makes log messages go to stderr, where categoryLevels reads them.
    env.insert(u"QT_FORCE_STDERR_LOGGING"_s, u"1"_s);
    return env;
}

struct ChildResult {
    // Stays -1 when the child timed out or crashed, so the callers' exit code check fails.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ChildResult runChild(const QString &mode, const QProcessEnvironment &env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {mode});
    ChildResult result;
    // Allows two minutes; on timeout the child is killed and reaped, and its output is dropped.
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return result;
    }
    result.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    result.out = child.readAllStandardOutput();
    result.err = child.readAllStandardError();
    return result;
}

} // namespace

class TranslationLoaderTest : public QObject
{
    Q_OBJECT
public:
    explicit TranslationLoaderTest(const QString &dataHome)
        : m_dataHome(dataHome)
    {
    }

private:
    // Temporary data home that main installed the catalogues into; catalogueThatDoesNotLoad adds a
    // broken one there.
    QString m_dataHome;

private Q_SLOTS:
    void cleanup()
    {
        // locale changes LANGUAGE, and languageChange relies on the value de that the application
        // was built with.
        qputenv("LANGUAGE", "de");
    }

    void candidates_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QStringList>("expected");
        // Each '-' becomes '_', and the bare language follows the last entry that has that
        // language.
        QTest::newRow("de-AT, en-US") << QStringList{u"de-AT"_s, u"en-US"_s}
                                      << QStringList{u"de_AT"_s, u"de"_s, u"en_US"_s, u"en"_s};
        QTest::newRow("bare language listed later")
            << QStringList{u"de-AT"_s, u"en-US"_s, u"de"_s} << QStringList{u"de_AT"_s, u"en_US"_s, u"en"_s, u"de"_s};
        QTest::newRow("behind the last entry of the language")
            << QStringList{u"de-AT"_s, u"de-CH"_s, u"fr-FR"_s}
            << QStringList{u"de_AT"_s, u"de_CH"_s, u"de"_s, u"fr_FR"_s, u"fr"_s};
        QTest::newRow("with script") << QStringList{u"de-Latn-AT"_s, u"de-AT"_s}
                                     << QStringList{u"de_Latn_AT"_s, u"de_AT"_s, u"de"_s};
        // "DE" is not treated as the same language as "de", so it gets its own bare entry.
        QTest::newRow("prefix is case-sensitive") << QStringList{u"de-AT"_s, u"DE-CH"_s}
                                                  << QStringList{u"de_AT"_s, u"de"_s, u"DE_CH"_s, u"DE"_s};
        // "en-US" and "en_US" are the same candidate after conversion, and a later "en" that is
        // already in the list is not added again.
        QTest::newRow("duplicates removed") << QStringList{u"en-US"_s, u"en_US"_s, u"en"_s}
                                            << QStringList{u"en_US"_s, u"en"_s};
        // With nothing before the '_', "_x" gains no bare entry.
        QTest::newRow("no language before the separator") << QStringList{u"C"_s, u"_x"_s}
                                                          << QStringList{u"C"_s, u"_x"_s};
        QTest::newRow("empty") << QStringList() << QStringList();
    }
    void candidates()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QStringList, expected);
        QCOMPARE(translationCandidates(uiLanguages), expected);
    }

    void locale_data()
    {
        // A null array unsets the variable, while an empty one sets it to "".
        QTest::addColumn<QByteArray>("language"); // null: unset
        QTest::addColumn<QString>("expected");    // empty: the system locale
        // Only the first entry of LANGUAGE counts; "fr" expands to the locale name fr_FR.
        QTest::newRow("first entry") << QByteArray("fr:de") << u"fr_FR"_s;
        QTest::newRow("one entry") << QByteArray("de_AT") << u"de_AT"_s;
        // An empty first entry falls back to the system locale even though de follows.
        QTest::newRow("first entry empty") << QByteArray(":de") << QString();
        QTest::newRow("empty") << QByteArray("") << QString();
        QTest::newRow("unset") << QByteArray() << QString();
    }
    void locale()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, expected);
        if (language.isNull()) {
            qunsetenv("LANGUAGE");
        } else {
            qputenv("LANGUAGE", language);
        }
        if (expected.isEmpty()) {
            QCOMPARE(translationLocale(), QLocale::system());
        } else {
            QCOMPARE(translationLocale().name(), expected);
        }
    }

    // The catalogues loaded when the application object is created, in a process of their own.
    void startupLoad_data()
    {
        QTest::addColumn<QStringList>("installed"); // in the application's own data location
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("generic"); // in a generic data location, as the build installs them

        // The leading ':' makes the first LANGUAGE entry empty, so the system locale is used, and
        // its UI languages come from the entries after it.
        const QString atUs = u":de_AT:en_US"_s; // the system locale's UI languages: de-AT, en-US
        const QString at = u"de_AT.UTF-8"_s;
        const QStringList none;
        // en is loaded first in every row with an en catalogue, then the first installed candidate
        // from de_AT, de, en_US; here de_AT, so de and en_US stay unloaded.
        QTest::newRow("de_AT found") << QStringList{u"en"_s, u"de_AT"_s, u"de"_s, u"en_US"_s} << atUs << at
                                     << QStringList{u"en"_s, u"de_AT"_s} << none;
        QTest::newRow("then de") << QStringList{u"en"_s, u"de"_s, u"en_US"_s} << atUs << at
                                 << QStringList{u"en"_s, u"de"_s} << none;
        QTest::newRow("then en_US") << QStringList{u"en"_s, u"en_US"_s, u"fr"_s} << atUs << at
                                    << QStringList{u"en"_s, u"en_US"_s} << none;
        // The search ends on reaching en, which is already loaded, so fr is never tried.
        QTest::newRow("stops at en") << QStringList{u"en"_s, u"fr"_s} << atUs << at << QStringList{u"en"_s} << none;
        QTest::newRow("nothing installed") << QStringList() << atUs << at << QStringList() << none;
        QTest::newRow("fr:de") << QStringList{u"en"_s, u"fr"_s, u"de"_s} << u"fr:de"_s << u"C"_s
                               << QStringList{u"en"_s, u"fr"_s} << none;
        // Only fr_FR and fr are candidates from the first entry, so the de catalogue is not
        // loaded.
        QTest::newRow("fr:de, only de installed") << QStringList{u"en"_s, u"de"_s} << u"fr:de"_s << u"C"_s
                                                  << QStringList{u"en"_s} << none;
        QTest::newRow(":de") << QStringList{u"en"_s, u"de"_s} << u":de"_s << u"C"_s << QStringList{u"en"_s, u"de"_s} << none;
        // Without LANGUAGE the locale comes from LC_ALL, and en_US adds nothing beyond en.
        QTest::newRow("system en_US") << QStringList{u"en"_s, u"de"_s} << QString() << u"en_US.UTF-8"_s
                                      << QStringList{u"en"_s} << none;

        // Each catalogue is looked for in the application's own location first.
        QTest::newRow("installed with the libraries")
            << QStringList() << atUs << at << QStringList{u"en (generic)"_s, u"de_AT (generic)"_s}
            << QStringList{u"en"_s, u"de_AT"_s, u"de"_s};
        QTest::newRow("the application's own first")
            << QStringList{u"en"_s, u"de_AT"_s} << atUs << at << QStringList{u"en"_s, u"de_AT"_s}
            << QStringList{u"en"_s, u"de_AT"_s};
        // de_AT is missing from the own location but found in the generic one before the own de is
        // tried.
        QTest::newRow("each language looked for in both")
            << QStringList{u"en"_s, u"de"_s} << atUs << at << QStringList{u"en"_s, u"de_AT (generic)"_s}
            << QStringList{u"de_AT"_s};
        QTest::newRow("generic, then stops at en")
            << QStringList() << atUs << at << QStringList{u"en (generic)"_s} << QStringList{u"en"_s, u"fr"_s};
    }
    void startupLoad()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, generic);

        // A fresh data home per row keeps each row's installed catalogues apart.
        QTemporaryDir dataHome;
        QVERIFY(dataHome.isValid());
        QVERIFY(installCatalogues(appDataDir(dataHome.path()), installed));
        // The generic locations: the data home itself and the data directories (here one).
        const QString system = dataHome.filePath(u"system"_s);
        QVERIFY(installCatalogues(system, generic));
        QProcessEnvironment env = childEnvironment();
        env.insert(u"XDG_DATA_HOME"_s, dataHome.path());
        env.insert(u"XDG_DATA_DIRS"_s, system);
        env.insert(u"LC_ALL"_s, lcAll);
        if (!language.isEmpty()) {
            env.insert(u"LANGUAGE"_s, language);
        }
        const ChildResult child = runChild(u"--child-translations"_s, env);
        // Shows the child's stderr when it did not exit cleanly.
        QVERIFY2(child.exitCode == 0, child.err.constData());
        // The child prints one loaded language per line in installation order.
        QCOMPARE(QString::fromUtf8(child.out).split(u'\n', Qt::SkipEmptyParts), loaded);
    }

    void languageChange()
    {
        // Started with LANGUAGE=de and the catalogues en, de and fr installed.
        QCOMPARE(loadedLanguages(), (QStringList{u"en"_s, u"de"_s}));
        QCOMPARE(probeText(), u"de"_s);

        QEvent event(QEvent::LanguageChange);
        // The handler must not consume the event, so other receivers still get it.
        QVERIFY(!QCoreApplication::sendEvent(QCoreApplication::instance(), &event)); // passed on, not consumed
        // The locale is unchanged, so nothing new is loaded.
        QCOMPARE(loadedLanguages(), (QStringList{u"en"_s, u"de"_s}));

        // Both spellings resolve to the same locale, so no reload takes place.
        qputenv("LANGUAGE", "de_DE"); // another spelling of the same locale
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
        QCOMPARE(loadedLanguages(), (QStringList{u"en"_s, u"de"_s}));

        qputenv("LANGUAGE", "fr");
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
        // A new locale appends its catalogues behind the old ones instead of removing those, which
        // gives four translators.
        QCOMPARE(loadedLanguages(), (QStringList{u"en"_s, u"de"_s, u"en"_s, u"fr"_s}));
        // Qt searches the most recently installed translator first, so the newly added fr
        // catalogue answers.
        QCOMPARE(probeText(), u"fr"_s);

        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
        // Re-sending with the same locale adds nothing.
        QCOMPARE(loadedLanguages().size(), 4);

        qputenv("LANGUAGE", "de");
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
        // Switching back loads en and de again, which gives six translators.
        QCOMPARE(loadedLanguages(), (QStringList{u"en"_s, u"de"_s, u"en"_s, u"fr"_s, u"en"_s, u"de"_s}));
        QCOMPARE(probeText(), u"de"_s);
    }

    void catalogueThatDoesNotLoad()
    {
        const QString dir = m_dataHome + "/VantrelTest/translations/locale/zz/LC_MESSAGES"_L1;
        QVERIFY(QDir().mkpath(dir));
        QFile broken(dir + "/libvantrel6_qt.qm"_L1);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file exists but is not a valid catalogue, so loading it must fail.
        broken.write("not a catalogue");
        broken.close();

        const qsizetype before = loadedLanguages().size();
        // Fails for a catalogue that does not load and for one that does not exist, and adds no
        // translator in either case.
        QVERIFY(!loadTranslation(u"zz"_s));
        QVERIFY(!loadTranslation(u"xx"_s));
        QCOMPARE(loadedLanguages().size(), before);
        QVERIFY(loadTranslation(u"fr"_s));
        QCOMPARE(loadedLanguages().size(), before + 1);
        QCOMPARE(probeText(), u"fr"_s);
    }

    void categoryLevels_data()
    {
        QTest::addColumn<QString>("rules"); // empty: none
        QTest::addColumn<QStringList>("lines");
        // By default the category prints info and above but not debug.
        const QStringList defaults{u"info: probe"_s, u"warning: probe"_s, u"critical: probe"_s};
        QTest::newRow("defaults") << QString() << defaults;
        QTest::newRow("debug enabled") << u"vantrel.debug=true"_s << (QStringList{u"debug: probe"_s} + defaults);
        // A rule for another category leaves this one at its defaults.
        QTest::newRow("other categories only") << u"other.debug=true"_s << defaults;
        QTest::newRow("warnings disabled") << u"vantrel.warning=false"_s
                                           << QStringList{u"info: probe"_s, u"critical: probe"_s};
    }
    void categoryLevels()
    {
        QFETCH(QString, rules);
        QFETCH(QStringList, lines);

        // An empty config home keeps any user logging rules from changing what the child prints.
        QTemporaryDir config; // no qtlogging.ini of the user's
        QProcessEnvironment env = childEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, config.path());
        env.remove(u"QT_LOGGING_CONF"_s);
        // Prints only the level and the message, so lines compare as e.g. "warning: probe".
        env.insert(u"QT_MESSAGE_PATTERN"_s, u"%{type}: %{message}"_s);
        if (!rules.isEmpty()) {
            env.insert(u"QT_LOGGING_RULES"_s, rules);
        }
        const ChildResult child = runChild(u"--child-log-levels"_s, env);
        QVERIFY2(child.exitCode == 0, child.err.constData());
        QStringList written;
        const QStringList all = QString::fromUtf8(child.err).split(u'\n');
        for (const QString &line : all) {
            // Keeps only the probe lines and drops other output the child writes to stderr.
            if (line.endsWith(": probe"_L1)) {
                written.append(line);
            }
        }
        QCOMPARE(written, lines);
    }
};

int main(int argc, char **argv)
{
    // Set before any application object, so the loader built into its construction sees these
    // names when it forms its data paths.
    QCoreApplication::setOrganizationName(u"VantrelTest"_s);
    QCoreApplication::setApplicationName(u"translations"_s);

    // The child modes build their own application from the environment runChild gave them and
    // print results instead of running the tests.
    if (argc > 1 && qstrcmp(argv[1], "--child-translations") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        // Prints languages marked by location, for startupLoad to compare.
        const QStringList languages = loadedLanguages(true);
        for (const QString &language : languages) {
            out << language << '\n';
        }
        return 0;
    }
    if (argc > 1 && qstrcmp(argv[1], "--child-log-levels") == 0) {
        QCoreApplication app(argc, argv);
        // One message per level, so categoryLevels sees which levels the current rules let
        // through.
        qCDebug(logCategory) << "probe";
        qCInfo(logCategory) << "probe";
        qCWarning(logCategory) << "probe";
        qCCritical(logCategory) << "probe";
        return 0;
    }

    // The application object below loads its catalogues from here at construction.
    QTemporaryDir dataHome;
    if (!dataHome.isValid() || !installCatalogues(appDataDir(dataHome.path()), {u"en"_s, u"de"_s, u"fr"_s})) {
        qCritical("Cannot install the test catalogues");
        return 1;
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // Points the generic data directories at a path that is never created, so only the own
    // catalogues can load.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dataHome.filePath(u"none"_s)));
    // Must be set before the application is constructed, because the loader reads it then;
    // languageChange expects en and de loaded.
    qputenv("LANGUAGE", "de");

    QCoreApplication app(argc, argv);
    TranslationLoaderTest test(dataHome.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translationloader.moc"
