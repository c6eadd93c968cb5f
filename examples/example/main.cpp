// Gets an account through the account manager, signing it in through the browser when the secret
// store does not hold it yet, and prints its profile; then each service step in turn prints what it
// finds: contacts and groups, task lists, the current location (saving a map of it as a PNG file),
// the posts of the blog, the files of My Drive with one search and a small file uploaded, read back
// and deleted, and the events of the calendar.
//
//   vantrel-example --service https://127.0.0.1:<port> --ca <certificate.pem>
//                   [--api-key <id>] [--secret-key <secret>] [--account <name>]
//                   [--browser fetch|chromium] [--forget]
//
// The libraries address Google's hosts; an application that wants them to talk to another server
// (here the demo service) installs a network access manager factory of its own, as below. The
// sign-in opens the consent page with QDesktopServices; here a URL handler for https takes the
// part of the user's browser and opens it at the demo service.
#include "bloggerstep.h"
#include "democlient.h"
#include "calendarstep.h"
#include "latmapsstep.h"
#include "peoplestep.h"
#include "steps.h"
#include "tasksstep.h"
#include "drivestep.h"

#include <vantrel/core/account.h>
#include <vantrel/core/accountinfo.h>
#include <vantrel/core/accountinfofetchjob.h>
#include <vantrel/core/accountmanager.h>
#include <vantrel/core/networkaccessmanagerfactory.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sends every request to one server, trusting only the given certificate authorities.
class RedirectingManager : public QNetworkAccessManager
{
public:
    RedirectingManager(const QUrl &service, const QList<QSslCertificate> &authorities, QObject *parent)
        : QNetworkAccessManager(parent)
        , m_service(service)
        , m_authorities(authorities)
    {
        setStrictTransportSecurityEnabled(true);
        setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &original, QIODevice *outgoingData) override
    {
        QNetworkRequest request(original);
        QUrl url = request.url();
        url.setScheme(m_service.scheme());
        url.setHost(m_service.host());
        url.setPort(m_service.port());
        request.setUrl(url);
        QSslConfiguration ssl = request.sslConfiguration();
        ssl.setCaCertificates(m_authorities);
        request.setSslConfiguration(ssl);
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    }

private:
    QUrl m_service;
    QList<QSslCertificate> m_authorities;
};

class RedirectingFactory : public Vantrel2::NetworkAccessManagerFactory
{
public:
    RedirectingFactory(const QUrl &service, const QList<QSslCertificate> &authorities)
        : m_service(service)
        , m_authorities(authorities)
    {
    }
    QNetworkAccessManager *createNetworkAccessManager(QObject *parent) override
    {
        return new RedirectingManager(m_service, m_authorities, parent);
    }

private:
    QUrl m_service;
    QList<QSslCertificate> m_authorities;
};

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    return host == "127.0.0.1"_L1 || host == "::1"_L1 || host == "localhost"_L1;
}

// The user's browser for https URLs: opens the consent page at the demo service. It either fetches
// the page itself and follows its redirect to the sign-in's loopback listener, or has headless
// Chromium do it.
class DemoBrowser : public QObject
{
    Q_OBJECT
public:
    enum class Kind {
        Fetch,
        Chromium
    };

    DemoBrowser(Kind kind, const QUrl &service, const QList<QSslCertificate> &authorities, QObject *parent)
        : QObject(parent)
        , m_kind(kind)
        , m_service(service)
        , m_authorities(authorities)
    {
        m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        QDesktopServices::setUrlHandler(u"https"_s, this, "open");
    }
    ~DemoBrowser() override
    {
        QDesktopServices::unsetUrlHandler(u"https"_s);
        if (m_chromium && m_chromium->state() != QProcess::NotRunning) {
            m_chromium->disconnect(this); // its end is no failure now
            m_chromium->kill();
            m_chromium->waitForFinished();
        }
    }

    /// Whether a page was opened: the account was signed in rather than found in the store.
    bool wasOpened() const { return m_opened; }

Q_SIGNALS:
    /// The page could not be shown; the sign-in will not go on.
    void failed(const QString &message);

public Q_SLOTS:
    void open(const QUrl &url)
    {
        m_opened = true;
        QUrl page = url;
        page.setScheme(m_service.scheme());
        page.setHost(m_service.host());
        page.setPort(m_service.port());
        if (m_kind == Kind::Chromium) {
            startChromium(page);
        } else {
            fetch(page);
        }
    }

private:
    void fetch(const QUrl &page)
    {
        QNetworkRequest request(page);
        QSslConfiguration ssl = request.sslConfiguration();
        ssl.setCaCertificates(m_authorities);
        request.setSslConfiguration(ssl);
        QNetworkReply *reply = m_network.get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply, page] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QUrl target = page.resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
            if (reply->error() != QNetworkReply::NoError || status < 300 || status > 399) {
                Q_EMIT failed(u"the consent page did not approve: HTTP %1 %2"_s.arg(status).arg(reply->errorString()));
                return;
            }
            // The hop from https to the plain loopback listener, which a manager does not follow.
            if (target.scheme() != "http"_L1 || !isLoopback(target)) {
                Q_EMIT failed(u"the consent page redirected to %1, not to the loopback listener"_s.arg(
                    target.toDisplayString(QUrl::RemoveQuery)));
                return;
            }
            QNetworkReply *answer = m_network.get(QNetworkRequest(target));
            connect(answer, &QNetworkReply::finished, this, [answer] {
                answer->deleteLater();
                const QString text = QString::fromUtf8(answer->readAll());
                const auto title = QRegularExpression(u"<title>([^<]*)</title>"_s).match(text);
                QTextStream(stdout) << "Browser:  " << (title.hasMatch() ? title.captured(1) : answer->errorString())
                                    << "\n";
            });
        });
    }

    void startChromium(const QUrl &page)
    {
        m_profile = std::make_unique<QTemporaryDir>();
        m_chromium = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, m_profile->path());
        m_chromium->setProcessEnvironment(environment);
        m_chromium->setStandardOutputFile(QProcess::nullDevice());
        m_chromium->setStandardErrorFile(QProcess::nullDevice());
        // Chromium does not know the demo's certificate authority; it is sent to the loopback
        // demo service only, without a proxy.
        m_chromium->start(chromiumPath(), {
                                              u"--headless"_s,
                                              u"--no-sandbox"_s,
                                              u"--disable-gpu"_s,
                                              u"--disable-quic"_s,
                                              u"--no-first-run"_s,
                                              u"--disable-background-networking"_s,
                                              u"--disable-component-update"_s,
                                              u"--disable-sync"_s,
                                              u"--no-proxy-server"_s,
                                              u"--ignore-certificate-errors"_s,
                                              u"--user-data-dir="_s + m_profile->filePath(u"profile"_s),
                                              u"--dump-dom"_s,
                                              QString::fromLatin1(page.toEncoded()),
                                          });
        connect(m_chromium.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError) {
            Q_EMIT failed(u"cannot run Chromium: "_s + m_chromium->errorString());
        });
    }

public:
    static QString chromiumPath() { return u"/usr/bin/chromium"_s; }

private:
    Kind m_kind;
    QUrl m_service;
    QList<QSslCertificate> m_authorities;
    QNetworkAccessManager m_network;
    std::unique_ptr<QTemporaryDir> m_profile;
    std::unique_ptr<QProcess> m_chromium;
    bool m_opened = false;
};

void printProfile(const Vantrel2::AccountInfo &info)
{
    QTextStream(stdout) << "Name:     " << info.name() << "\n"
                        << "Verified: " << (info.verifiedEmail() ? "yes" : "no") << "\n"
                        << "Id:       " << info.id() << "\n"
                        << "Locale:   " << info.locale() << "\n"
                        << "Timezone: " << info.timezone() << "\n"
                        << "Picture:  " << info.photoUrl() << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    // Qt Gui holds the map's pixmap; the example shows no window, so it needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"vantrel-example"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Gets an account through the account manager and prints its profile."_s);
    parser.addHelpOption();
    const QCommandLineOption serviceOption(u"service"_s, u"Send the requests to <url> instead of Google's hosts."_s,
                                           u"url"_s);
    const QCommandLineOption caOption(u"ca"_s, u"Trust only the certificate authorities in <pem>."_s, u"pem"_s);
    const QCommandLineOption apiKeyOption(u"api-key"_s, u"The OAuth client id (default: the demo's)."_s, u"id"_s,
                                          QString::fromLatin1(VantrelDemo::defaultClientId));
    const QCommandLineOption secretKeyOption(u"secret-key"_s, u"The OAuth client secret (default: the demo's)."_s,
                                             u"secret"_s, QString::fromLatin1(VantrelDemo::defaultClientSecret));
    const QCommandLineOption accountOption(u"account"_s, u"The account's name (default: the demo account)."_s,
                                           u"name"_s, QString::fromLatin1(VantrelDemo::defaultAccountName));
    const QCommandLineOption browserOption(u"browser"_s,
                                           u"How the consent page is opened: \"fetch\" (default) or \"chromium\" "
                                           "(headless, when /usr/bin/chromium exists)."_s,
                                           u"kind"_s, u"fetch"_s);
    const QCommandLineOption timeoutOption(u"timeout"_s, u"Give up after <seconds> (default 60)."_s, u"seconds"_s,
                                           u"60"_s);
    const QCommandLineOption forgetOption(u"forget"_s, u"Remove the stored account instead and quit."_s);
    parser.addOptions(
        {serviceOption, caOption, apiKeyOption, secretKeyOption, accountOption, browserOption, timeoutOption, forgetOption});
    parser.process(app);

    QTextStream err(stderr);
    const QUrl service(parser.value(serviceOption));
    if (!parser.isSet(serviceOption) || !service.isValid() || service.scheme() != "https"_L1 || service.host().isEmpty()) {
        err << "vantrel-example: --service needs an https URL\n";
        return 2;
    }
    QList<QSslCertificate> authorities;
    if (parser.isSet(caOption)) {
        authorities = QSslCertificate::fromPath(parser.value(caOption));
        if (authorities.isEmpty()) {
            err << "vantrel-example: no certificate in " << parser.value(caOption) << "\n";
            return 2;
        }
    } else {
        authorities = QSslConfiguration::systemCaCertificates();
    }
    DemoBrowser::Kind browserKind = DemoBrowser::Kind::Fetch;
    if (parser.value(browserOption) == "chromium"_L1) {
        if (!QFileInfo(DemoBrowser::chromiumPath()).isExecutable()) {
            err << "vantrel-example: " << DemoBrowser::chromiumPath() << " is not installed\n";
            return 2;
        }
        browserKind = DemoBrowser::Kind::Chromium;
    } else if (parser.value(browserOption) != "fetch"_L1) {
        err << "vantrel-example: --browser is \"fetch\" or \"chromium\"\n";
        return 2;
    }
    bool timeoutOk = false;
    const int timeoutSeconds = parser.value(timeoutOption).toInt(&timeoutOk);
    if (!timeoutOk || timeoutSeconds <= 0) {
        err << "vantrel-example: --timeout needs a positive number of seconds\n";
        return 2;
    }
    Vantrel2::NetworkAccessManagerFactory::setFactory(new RedirectingFactory(service, authorities));

    const QString apiKey = parser.value(apiKeyOption);
    const QString accountName = parser.value(accountOption);
    const QList<QUrl> scopes{Vantrel2::Account::accountInfoScopeUrl(), Vantrel2::Account::accountInfoEmailScopeUrl(),
                             Vantrel2::Account::peopleScopeUrl(), Vantrel2::Account::tasksScopeUrl(),
                             Vantrel2::Account::latitudeScopeUrl(), Vantrel2::Account::bloggerScopeUrl(),
                             Vantrel2::Account::driveScopeUrl(), Vantrel2::Account::calendarScopeUrl()};
    auto *manager = Vantrel2::AccountManager::instance();

    int exitCode = 1;
    const auto fail = [&exitCode](const QString &message) {
        QTextStream(stderr) << "vantrel-example: " << message << "\n";
        exitCode = 1;
        QCoreApplication::quit();
    };
    QTimer::singleShot(timeoutSeconds * 1000, &app, [&fail] { fail(u"gave up waiting"_s); });

    if (parser.isSet(forgetOption)) {
        // findAccount() opens the store; removeScopes() then runs at once.
        QObject::connect(manager->findAccount(apiKey, accountName, {}), &Vantrel2::AccountPromise::finished, &app,
                         [&, manager](Vantrel2::AccountPromise *promise) {
                             if (promise->hasError()) {
                                 fail(promise->errorText());
                                 return;
                             }
                             if (const auto account = promise->account()) {
                                 manager->removeScopes(apiKey, accountName, account->scopes());
                                 QTextStream(stdout) << "Removed the stored account " << accountName << "\n";
                             }
                             exitCode = 0;
                             QCoreApplication::quit();
                         });
        app.exec();
        return exitCode;
    }

    // Owns the jobs: they and their network access go before the application object does.
    QObject jobs;
    DemoBrowser browser(browserKind, service, authorities, nullptr);
    QObject::connect(&browser, &DemoBrowser::failed, &app, fail);

    auto *promise = manager->getAccount(apiKey, parser.value(secretKeyOption), accountName, scopes);
    QObject::connect(promise, &Vantrel2::AccountPromise::finished, &app, [&](Vantrel2::AccountPromise *done) {
        const Vantrel2::AccountPtr account = done->account();
        if (done->hasError() || !account) {
            fail(done->hasError() ? done->errorText() : u"no account"_s);
            return;
        }
        QTextStream(stdout) << (browser.wasOpened() ? "Signed in through the browser.\n"
                                                    : "Found the stored account in the secret store (no sign-in).\n")
                            << "E-mail:   " << account->accountName() << "\n";

        auto *job = new Vantrel2::AccountInfoFetchJob(account, &jobs);
        QObject::connect(job, &Vantrel2::Job::finished, &app, [&, account](Vantrel2::Job *finished) {
            auto *fetch = static_cast<Vantrel2::AccountInfoFetchJob *>(finished);
            const auto items = fetch->items();
            if (fetch->error() != Vantrel2::NoFailure || items.isEmpty()) {
                fail(fetch->error() != Vantrel2::NoFailure ? fetch->errorString() : u"no profile"_s);
                return;
            }
            const auto info = items.first().dynamicCast<Vantrel2::AccountInfo>();
            if (!info) {
                fail(u"no profile"_s);
                return;
            }
            printProfile(*info);
            // The service steps, in order.
            const QList<ExampleStep> steps{runPeopleStep, runTasksStep, VantrelExample::showLocationAndMap,
                                           runBloggerStep, VantrelExample::runDriveStep, runCalendarStep};
            runSteps(account, &jobs, steps, [&](const QString &error) {
                if (!error.isEmpty()) {
                    fail(error);
                    return;
                }
                exitCode = 0;
                QCoreApplication::quit();
            });
        });
    });
    app.exec();
    return exitCode;
}

#include "main.moc"
