// Fetches the profile of an account and prints it.
//
//   vantrel-example --service https://127.0.0.1:<port> --ca <certificate.pem> [--token <access token>]
//
// The libraries address Google's hosts; an application that wants them to talk to another server
// (here the demo service) installs a network access manager factory of its own, as below.
#include <core/account.h>
#include <core/accountinfo.h>
#include <core/accountinfofetchjob.h>
#include <core/networkaccessmanagerfactory.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTextStream>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"vantrel-example"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Fetches and prints the profile of an account."_s);
    parser.addHelpOption();
    const QCommandLineOption serviceOption(u"service"_s, u"Send the requests to <url> instead of Google's hosts."_s,
                                           u"url"_s);
    const QCommandLineOption caOption(u"ca"_s, u"Trust only the certificate authorities in <pem>."_s, u"pem"_s);
    const QCommandLineOption tokenOption(u"token"_s, u"The account's access token."_s, u"token"_s,
                                         u"demo-access-token"_s);
    parser.addOptions({serviceOption, caOption, tokenOption});
    parser.process(app);

    QTextStream err(stderr);
    if (parser.isSet(serviceOption)) {
        const QUrl service(parser.value(serviceOption));
        if (!service.isValid() || service.scheme() != "https"_L1 || service.host().isEmpty()) {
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
        Vantrel2::NetworkAccessManagerFactory::setFactory(new RedirectingFactory(service, authorities));
    }

    auto account = Vantrel2::AccountPtr::create(QString(), parser.value(tokenOption));
    auto *job = new Vantrel2::AccountInfoFetchJob(account, &app);
    int exitCode = 1;
    QObject::connect(job, &Vantrel2::Job::finished, &app, [&exitCode](Vantrel2::Job *finished) {
        auto *fetch = static_cast<Vantrel2::AccountInfoFetchJob *>(finished);
        QTextStream out(stdout);
        if (fetch->error() != Vantrel2::NoFailure) {
            QTextStream(stderr) << "vantrel-example: " << fetch->errorString() << "\n";
        } else if (const auto items = fetch->items(); !items.isEmpty()) {
            const auto info = items.first().dynamicCast<Vantrel2::AccountInfo>();
            out << "Name:     " << info->name() << "\n"
                << "E-mail:   " << info->email() << (info->verifiedEmail() ? " (verified)" : " (not verified)") << "\n"
                << "Id:       " << info->id() << "\n"
                << "Locale:   " << info->locale() << "\n"
                << "Timezone: " << info->timezone() << "\n"
                << "Picture:  " << info->photoUrl() << "\n";
            exitCode = 0;
        }
        QCoreApplication::quit();
    });
    app.exec();
    return exitCode;
}
