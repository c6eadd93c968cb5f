/*
 * Exercises the Calendar API on the account's primary calendar: it fetches the events, then
 * creates, modifies and deletes one event, each job started from the finished handler of the one
 * before. Every stage prints a line, and on failure it ends the chain with a message naming what
 * it was doing. done is called once, with an empty text after the deletion succeeds.
 */
#include "calendarstep.h"

#include <vantrel/calendar/event.h>
#include <vantrel/calendar/eventcreatejob.h>
#include <vantrel/calendar/eventdeletejob.h>
#include <vantrel/calendar/eventfetchjob.h>
#include <vantrel/calendar/eventmodifyjob.h>

#include <vantrel/almanor/recurrence.h>

#include <QTextStream>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace {

QString eventLine(const Vantrel2::Event &event)
{
    // All-day events show their start and end dates. Timed events show their start as "yyyy-MM-dd
    // HH:mm" followed by the zone id, so a 15:00 start in Europe/Berlin ends with "15:00
    // (Europe/Berlin)".
    QString when;
    if (event.allDay()) {
        when = event.dtStart().date().toString(Qt::ISODate) + u" to "_s + event.dtEnd().date().toString(Qt::ISODate);
    } else {
        when = event.dtStart().toString(u"yyyy-MM-dd HH:mm"_s) + u" ("_s
            + QString::fromLatin1(event.dtStart().timeZone().id()) + u')';
    }
    // The two leading spaces indent the line under the listing, and the single-event messages trim
    // them off.
    return u"  "_s + when + u"  "_s + event.summary() + (event.recurs() ? u" (repeats)"_s : QString());
}

// The first event of a finished create or modify job; null when there is none.
Vantrel2::EventPtr firstEvent(const Vantrel2::ObjectsList &items)
{
    return items.isEmpty() ? Vantrel2::EventPtr() : items.first().dynamicCast<Vantrel2::Event>();
}

// Creates an event in the primary calendar, renames it and deletes it, one job after the other.
void changeAnEvent(const Vantrel2::AccountPtr &account, QObject *parent,
                   const std::function<void(const QString &error)> &done)
{
    // Start and end both carry the Berlin zone, so the event lasts 30 minutes whatever the local
    // zone is.
    const QTimeZone berlin("Europe/Berlin");
    auto event = Vantrel2::EventPtr::create();
    event->setSummary(u"Coffee with the team"_s);
    event->setLocation(u"Kitchen"_s);
    event->setDtStart(QDateTime(QDate(2026, 12, 17), QTime(15, 0), berlin));
    event->setDtEnd(QDateTime(QDate(2026, 12, 17), QTime(15, 30), berlin));

    auto *create = new Vantrel2::EventCreateJob(event, u"primary"_s, account, parent);
    QObject::connect(create, &Vantrel2::Job::finished, parent, [account, parent, done](Vantrel2::Job *creation) {
        // From here on the event returned by the job is used: its id is printed, and the modify
        // and delete jobs work on this object.
        const auto created = firstEvent(static_cast<Vantrel2::EventCreateJob *>(creation)->items());
        if (creation->error() != Vantrel2::NoFailure || !created) {
            done(u"creating an event: "_s + creation->errorString());
            return;
        }
        QTextStream(stdout) << "Calendar: created event " << created->id() << ": " << eventLine(*created).trimmed()
                            << "\n";

        // The summary is changed on the returned copy, which is then sent back by the modify job.
        created->setSummary(u"Coffee and cake with the team"_s);
        auto *modify = new Vantrel2::EventModifyJob(created, u"primary"_s, account, parent);
        modify->setSendUpdates(Vantrel2::SendUpdatesPolicy::None);
        QObject::connect(modify, &Vantrel2::Job::finished, parent, [account, parent, done](Vantrel2::Job *modification) {
            const auto modified = firstEvent(static_cast<Vantrel2::EventModifyJob *>(modification)->items());
            if (modification->error() != Vantrel2::NoFailure || !modified) {
                done(u"changing the event: "_s + modification->errorString());
                return;
            }
            QTextStream(stdout) << "Calendar: modified event " << modified->id() << ": "
                                << eventLine(*modified).trimmed() << "\n";

            auto *remove = new Vantrel2::EventDeleteJob(modified, u"primary"_s, account, parent);
            // The id is copied before the delete job runs so that the final message can name the
            // event.
            const QString id = modified->id();
            QObject::connect(remove, &Vantrel2::Job::finished, parent, [done, id](Vantrel2::Job *deletion) {
                if (deletion->error() != Vantrel2::NoFailure) {
                    done(u"deleting the event: "_s + deletion->errorString());
                    return;
                }
                QTextStream(stdout) << "Calendar: deleted event " << id << "\n";
                done({});
            });
        });
    });
}

} // namespace

void runCalendarStep(const Vantrel2::AccountPtr &account, QObject *parent,
                     const std::function<void(const QString &error)> &done)
{
    auto *job = new Vantrel2::EventFetchJob(u"primary"_s, account, parent);
    QObject::connect(job, &Vantrel2::Job::finished, parent, [account, parent, done](Vantrel2::Job *finished) {
        auto *fetch = static_cast<Vantrel2::EventFetchJob *>(finished);
        if (fetch->error() != Vantrel2::NoFailure) {
            done(u"events: "_s + fetch->errorString());
            return;
        }
        QTextStream out(stdout);
        const auto items = fetch->items();
        out << "Calendar: primary, " << items.size() << " events\n";
        for (const auto &item : items) {
            if (const auto event = item.dynamicCast<Vantrel2::Event>()) {
                out << eventLine(*event) << "\n";
            }
        }
        // Only whether a sync token arrived is printed, never the token itself.
        out << "Calendar sync token: " << (fetch->syncToken().isEmpty() ? u"none"_s : u"received"_s) << "\n";
        out.flush();
        // A successful listing starts the change sequence, so a fetch error ends the step before
        // anything is created.
        changeAnEvent(account, parent, done);
    });
}
