#include <core/account.h>
#include <core/networkaccessmanagerfactory.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Vantrel2::Account account(QStringLiteral("someone@example.com"), QStringLiteral("token"));
    account.addScope(Vantrel2::Account::calendarScopeUrl());
    QNetworkAccessManager *manager =
        Vantrel2::NetworkAccessManagerFactory::instance()->createNetworkAccessManager(&app);
    QTextStream(stdout) << account.accountName() << ' ' << account.scopes().constFirst().toString() << ' '
                        << (manager->parent() == &app ? "managed" : "unmanaged") << Qt::endl;
    return 0;
}
