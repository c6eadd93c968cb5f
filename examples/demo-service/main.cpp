// vantrel-demo-service: answers the requests of the example program on the loopback interface, as
// the Google services would for a demo account, so that the libraries can be tried without one.
//
//   vantrel-demo-service [--port N] [--client-id ID] [--client-secret SECRET]
//
// It signs in the demo account for the OAuth client it is given (the demo client by default): its
// consent page approves at once.
// Prints one line "listening on https://127.0.0.1:<port>/ ca=<certificate authority PEM>" and
// serves until SIGTERM or SIGINT.

#include "democlient.h"
#include "demodata.h"
#include "fakeservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QUrlQuery>

#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// Turns SIGTERM and SIGINT into a quit of the event loop.
bool quitOnSignals(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return false;
    }
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"vantrel-demo-service"_s);

    QCommandLineParser options;
    options.setApplicationDescription(u"Answers the example program as the Google services would for a demo account."_s);
    options.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port on 127.0.0.1 to listen on (default: a free one)."_s, u"N"_s);
    const QCommandLineOption clientIdOption(u"client-id"_s, u"The OAuth client id it accepts (default: the demo's)."_s,
                                            u"ID"_s, QString::fromLatin1(VantrelDemo::defaultClientId));
    const QCommandLineOption clientSecretOption(u"client-secret"_s,
                                                u"The OAuth client secret it accepts (default: the demo's)."_s,
                                                u"SECRET"_s, QString::fromLatin1(VantrelDemo::defaultClientSecret));
    options.addOptions({portOption, clientIdOption, clientSecretOption});
    options.process(app);

    quint16 port = 0;
    if (options.isSet(portOption)) {
        bool ok = false;
        const uint value = options.value(portOption).toUInt(&ok);
        if (!ok || value > 65535) {
            std::fprintf(stderr, "vantrel-demo-service: invalid port %s\n", qPrintable(options.value(portOption)));
            return 2;
        }
        port = quint16(value);
    }

    if (!quitOnSignals(app)) {
        std::perror("vantrel-demo-service: cannot handle signals");
        return 1;
    }

    FakeService service;
    VantrelDemo::addDemoRoutes(service, {options.value(clientIdOption), options.value(clientSecretOption)});
    // The log names the query items but shows no value: they carry states, codes and challenges.
    QObject::connect(&service, &FakeService::requestReceived, &app, [](const FakeRequest &request) {
        QStringList names;
        const auto items = QUrlQuery(request.url).queryItems();
        for (const auto &item : items) {
            names.append(item.first);
        }
        const QString query = names.isEmpty() ? QString() : u" ("_s + names.join(u", "_s) + u')';
        std::fprintf(stderr, "vantrel-demo-service: %s %s%s\n", request.method.constData(),
                     request.url.path(QUrl::FullyEncoded).toUtf8().constData(), query.toUtf8().constData());
    });
    if (!service.listen(port)) {
        std::fprintf(stderr, "vantrel-demo-service: cannot listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }

    const QString ca = QFileInfo(FakeService::caCertificatePath()).absoluteFilePath();
    std::printf("listening on %s/ ca=%s\n", service.baseUrl().toEncoded().constData(), qPrintable(ca));
    std::fflush(stdout);

    return app.exec();
}
