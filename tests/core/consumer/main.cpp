// The application's own core/object.h first: the libraries' headers below still find theirs.
#include "core/object.h" // the application's own

#include <vantrel/blogger/post.h>
#include <vantrel/calendar/event.h>
#include <vantrel/core/account.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include <vantrel/core/queuehelper.h>
#include <vantrel/core/utils.h>
#include <vantrel/drive/file.h>
#include <vantrel/latitude/location.h>
#include <vantrel/maps/staticmapurl.h>
#include <vantrel/people/person.h>
#include <vantrel/tasks/task.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTextStream>

// The public headers leave none of their helper macros behind.
#ifdef VANTREL_PEOPLE_LIST_ACCESSORS
#error "people/person.h leaves its helper macro VANTREL_PEOPLE_LIST_ACCESSORS defined"
#endif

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
    // The helpers kept in the global namespace are spelt as they always were.
    QueueHelper<QString> queue;
    queue.addEntry(Utils::bool2Str(true));
    const Consumer::Object own;
    QTextStream(stdout) << account.accountName() << ' ' << account.scopes().constFirst().toString() << ' '
                        << (manager->parent() == &app ? "managed" : "unmanaged") << ' '
                        << (event.id().isEmpty() && person.resourceName().isEmpty() && file.id().isEmpty()
                                    && task.uid().isEmpty() && post.id().isEmpty() && !map.isValid()
                                    && location.timestamp() == 0 && queue.currentEntry() == QLatin1String("true")
                                    && QLatin1String(own.origin) == QLatin1String("application")
                                ? "empty"
                                : "filled")
                        << Qt::endl;
    return 0;
}
