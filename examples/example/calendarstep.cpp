#include "calendarstep.h"

#include <calendar/event.h>
#include <calendar/eventfetchjob.h>

#include <almanor/recurrence.h>

#include <QTextStream>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace {

QString eventLine(const Vantrel2::Event &event)
{
    QString when;
    if (event.allDay()) {
        when = event.dtStart().date().toString(Qt::ISODate) + u" to "_s + event.dtEnd().date().toString(Qt::ISODate);
    } else {
        when = event.dtStart().toString(u"yyyy-MM-dd HH:mm"_s) + u" ("_s
            + QString::fromLatin1(event.dtStart().timeZone().id()) + u')';
    }
    return u"  "_s + when + u"  "_s + event.summary() + (event.recurs() ? u" (repeats)"_s : QString());
}

} // namespace

void runCalendarStep(const Vantrel2::AccountPtr &account, QObject *parent,
                     const std::function<void(const QString &error)> &done)
{
    auto *job = new Vantrel2::EventFetchJob(u"primary"_s, account, parent);
    QObject::connect(job, &Vantrel2::Job::finished, parent, [done](Vantrel2::Job *finished) {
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
        out << "Calendar sync token: " << (fetch->syncToken().isEmpty() ? u"none"_s : u"received"_s) << "\n";
        done({});
    });
}
