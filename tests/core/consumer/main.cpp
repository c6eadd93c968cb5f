#include <vantrel/blogger/post.h>
#include <vantrel/calendar/event.h>
#include <vantrel/core/account.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include <vantrel/drive/file.h>
#include <vantrel/latitude/location.h>
#include <vantrel/maps/staticmapurl.h>
#include <vantrel/people/person.h>
#include <vantrel/tasks/task.h>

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
    // One object of each service library, through its installed headers alone.
    Vantrel2::Event event;
    Vantrel2::People::Person person;
    Vantrel2::Drive::File file;
    Vantrel2::Task task;
    Vantrel2::Blogger::Post post;
    Vantrel2::Location location;
    Vantrel2::StaticMapUrl map;
    QTextStream(stdout) << account.accountName() << ' ' << account.scopes().constFirst().toString() << ' '
                        << (manager->parent() == &app ? "managed" : "unmanaged") << ' '
                        << (event.id().isEmpty() && person.resourceName().isEmpty() && file.id().isEmpty()
                                    && task.uid().isEmpty() && post.id().isEmpty() && !map.isValid()
                                    && location.timestamp() == 0
                                ? "empty"
                                : "filled")
                        << Qt::endl;
    return 0;
}
