#include <blogger/post.h>
#include <calendar/event.h>
#include <core/account.h>
#include <core/networkaccessmanagerfactory.h>
#include <core/queuehelper.h>
#include <core/utils.h>
#include <drive/file.h>
#include <latitude/location.h>
#include <maps/staticmapurl.h>
#include <people/person.h>
#include <tasks/task.h>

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
    QTextStream(stdout) << account.accountName() << ' ' << account.scopes().constFirst().toString() << ' '
                        << (manager->parent() == &app ? "managed" : "unmanaged") << ' '
                        << (event.id().isEmpty() && person.resourceName().isEmpty() && file.id().isEmpty()
                                    && task.uid().isEmpty() && post.id().isEmpty() && !map.isValid()
                                    && location.timestamp() == 0 && queue.currentEntry() == QLatin1String("true")
                                ? "empty"
                                : "filled")
                        << Qt::endl;
    return 0;
}
