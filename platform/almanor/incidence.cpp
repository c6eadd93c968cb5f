#include "almanor_p.h"
#include "wallclock_p.h"

using namespace Almanor;

// IncidenceBase

IncidenceBase::IncidenceBase(IncidenceBasePrivate *dd)
    : d_ptr(dd)
{
}

// Takes ownership of @p dd, which the subclass has already copied from @p other's private data;
// only the custom properties are copied here.
IncidenceBase::IncidenceBase(const IncidenceBase &other, IncidenceBasePrivate *dd)
    : CustomProperties(other)
    , d_ptr(dd)
{
}

IncidenceBase::~IncidenceBase() = default;

// Order matters: custom properties first, then the private data is swapped, then assigned() runs,
// so a subclass hook sees the new properties.
void IncidenceBase::assign(const IncidenceBase &other, IncidenceBasePrivate *dd)
{
    CustomProperties::operator=(other);
    // Deletes the old private data, and the old alarm list with it.
    d_ptr.reset(dd);
    assigned();
}

void IncidenceBase::assigned() {}

QString IncidenceBase::uid() const
{
    return d_func()->uid;
}
void IncidenceBase::setUid(const QString &uid)
{
    d_func()->uid = uid;
}
QDateTime IncidenceBase::dtStart() const
{
    return d_func()->dtStart.toDateTime();
}
void IncidenceBase::setDtStart(const QDateTime &start)
{
    d_func()->dtStart = start;
}
bool IncidenceBase::allDay() const
{
    return d_func()->allDay;
}
void IncidenceBase::setAllDay(bool allDay)
{
    d_func()->allDay = allDay;
}
QDateTime IncidenceBase::lastModified() const
{
    return d_func()->lastModified;
}
void IncidenceBase::setLastModified(const QDateTime &lastModified)
{
    d_func()->lastModified = lastModified;
}
Person IncidenceBase::organizer() const
{
    return d_func()->organizer;
}
void IncidenceBase::setOrganizer(const Person &organizer)
{
    d_func()->organizer = organizer;
}
QList<Attendee> IncidenceBase::attendees() const
{
    return d_func()->attendees;
}
int IncidenceBase::attendeeCount() const
{
    return int(d_func()->attendees.size());
}

void IncidenceBase::addAttendee(const Attendee &attendee, bool doUpdate)
{
    Q_UNUSED(doUpdate)
    d_func()->attendees.append(attendee);
}

void IncidenceBase::clearAttendees()
{
    d_func()->attendees.clear();
}

bool IncidenceBase::operator==(const IncidenceBase &other) const
{
    if (this == &other) {
        return true;
    }
    // Checking the kind first is what lets each equals() static_cast @p other to its own class.
    return type() == other.type() && equals(other);
}

bool IncidenceBase::equals(const IncidenceBase &other) const
{
    Q_D(const IncidenceBase);
    const IncidenceBasePrivate *const o = other.d_func();
    // dtStart is compared as stored, not through toDateTime().
    return CustomProperties::operator==(other) && d->uid == o->uid && d->dtStart == o->dtStart
        && d->allDay == o->allDay && d->lastModified == o->lastModified && d->organizer == o->organizer
        && d->attendees == o->attendees;
}

// Incidence

Incidence::Incidence(IncidencePrivate *dd)
    : IncidenceBase(dd)
{
}

Incidence::Incidence(const Incidence &other, IncidencePrivate *dd)
    : IncidenceBase(other, dd)
{
    // Runs once the base holds the copied private data, so the alarms reparented are the copy's.
    adoptCopies();
}

Incidence::~Incidence() = default;

void Incidence::assign(const Incidence &other, IncidencePrivate *dd)
{
    IncidenceBase::assign(other, dd);
    // As in the copy constructor, but after assign() has replaced the private data.
    adoptCopies();
}

// The private copy made new alarms; they belong to this item from now on.
void Incidence::adoptCopies()
{
    Q_D(Incidence);
    // std::as_const keeps the range loop from detaching the shared list.
    for (const auto &alarm : std::as_const(d->alarms)) {
        alarm->setParentIncidence(this);
    }
}

QString Incidence::summary() const
{
    return d_func()->summary;
}
void Incidence::setSummary(const QString &summary)
{
    d_func()->summary = summary;
}
QString Incidence::description() const
{
    return d_func()->description;
}
void Incidence::setDescription(const QString &description)
{
    d_func()->description = description;
}
QString Incidence::location() const
{
    return d_func()->location;
}
void Incidence::setLocation(const QString &location)
{
    d_func()->location = location;
}
QDateTime Incidence::created() const
{
    return d_func()->created;
}
void Incidence::setCreated(const QDateTime &created)
{
    d_func()->created = created;
}
Incidence::Status Incidence::status() const
{
    return d_func()->status;
}
void Incidence::setStatus(Status status)
{
    d_func()->status = status;
}
QDateTime Incidence::recurrenceId() const
{
    const IncidenceExtras *extras = d_func()->extras.get();
    return extras ? extras->recurrenceId : QDateTime();
}
void Incidence::setRecurrenceId(const QDateTime &recurrenceId)
{
    Q_D(Incidence);
    // A null id on an item without extras allocates nothing; recurrenceId() already gives an
    // invalid time then.
    if (d->extras || !recurrenceId.isNull()) {
        d->extrasToSet().recurrenceId = recurrenceId;
    }
}
bool Incidence::hasRecurrenceId() const
{
    // writableTime() makes an id Qt holds as invalid, because its zone skips that hour, still
    // count as set.
    return writableTime(recurrenceId()).isValid();
}
QStringList Incidence::categories() const
{
    const IncidenceExtras *extras = d_func()->extras.get();
    return extras ? extras->categories : QStringList();
}
void Incidence::setCategories(const QStringList &categories)
{
    Q_D(Incidence);
    if (d->extras || !categories.isEmpty()) {
        d->extrasToSet().categories = categories;
    }
}

void Incidence::setCategories(const QString &categories)
{
    QStringList list;
    // " work, ,home " splits into " work", " ", "home ", which trim to "work", "", "home"; the
    // empty one is dropped, giving ["work", "home"].
    const QStringList parts = categories.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QString category = part.trimmed();
        if (!category.isEmpty()) {
            list.append(category);
        }
    }
    // An empty or all-blank text gives an empty list, which clears the categories only if extras
    // already exist.
    setCategories(list);
}

QString Incidence::categoriesStr() const
{
    // No blanks are added ("work,home"), so setCategories(QString) reads the same list back unless
    // a category itself holds a ','.
    return categories().join(QLatin1Char(','));
}
QString Incidence::relatedTo(RelType type) const
{
    const IncidenceExtras *extras = d_func()->extras.get();
    return extras ? extras->relatedTo.value(type) : QString();
}

void Incidence::setRelatedTo(const QString &uid, RelType type)
{
    Q_D(Incidence);
    // An empty uid removes the relation of @p type without allocating extras.
    if (uid.isEmpty()) {
        if (d->extras) {
            d->extras->relatedTo.remove(type);
        }
    } else {
        d->extrasToSet().relatedTo.insert(type, uid);
    }
}

void Incidence::addAlarm(const QSharedPointer<Alarm> &alarm)
{
    if (!alarm) {
        return;
    }
    // The parent is set before the alarm joins the list.
    alarm->setParentIncidence(this);
    d_func()->alarms.append(alarm);
}

QList<QSharedPointer<Alarm>> Incidence::alarms() const
{
    return d_func()->alarms;
}
void Incidence::clearAlarms()
{
    d_func()->alarms.clear();
}
Recurrence *Incidence::recurrence() const
{
    // The recurrence is the item's, and given out to be changed, as the item's alarms are.
    return const_cast<Recurrence *>(&d_func()->recurrence);
}
bool Incidence::recurs() const
{
    return d_func()->recurrence.recurs();
}

bool Incidence::equals(const IncidenceBase &other) const
{
    if (!IncidenceBase::equals(other)) {
        return false;
    }
    Q_D(const Incidence);
    // Valid because operator== has already matched the kinds, so @p other's private data is an
    // IncidencePrivate.
    const auto *const o = static_cast<const IncidencePrivate *>(static_cast<const Incidence &>(other).d_ptr.get());
    // Comparing the alarm counts here lets the loop below index both lists safely.
    if (d->summary != o->summary || d->description != o->description || d->location != o->location
        || d->created != o->created || !d->sameExtras(*o) || d->status != o->status || d->recurrence != o->recurrence
        || d->alarms.size() != o->alarms.size()) {
        return false;
    }
    // Alarms are compared by value in list order, so the same alarms in another order compare
    // unequal.
    for (qsizetype i = 0; i < d->alarms.size(); ++i) {
        if (*d->alarms.at(i) != *o->alarms.at(i)) {
            return false;
        }
    }
    return true;
}

// Event

Event::Event()
    : Incidence(new EventPrivate)
{
}

Event::Event(const Event &other)
    : Incidence(other, new EventPrivate(*other.d_func()))
{
}

Event::~Event() = default;

Event &Event::operator=(const Event &other)
{
    // Skips copying the data and reparenting the alarms when assigning an item to itself.
    if (this != &other) {
        assign(other, new EventPrivate(*other.d_func()));
    }
    return *this;
}

IncidenceBase::IncidenceType Event::type() const
{
    return TypeEvent;
}
QDateTime Event::dtEnd() const
{
    return d_func()->dtEnd.toDateTime();
}
void Event::setDtEnd(const QDateTime &end)
{
    d_func()->dtEnd = end;
}
bool Event::hasEndDate() const
{
    // Counts an end Qt holds as invalid because its zone skips that hour.
    return writableTime(dtEnd()).isValid();
}
Event::Transparency Event::transparency() const
{
    return d_func()->transparency;
}
void Event::setTransparency(Transparency transparency)
{
    d_func()->transparency = transparency;
}

bool Event::equals(const IncidenceBase &other) const
{
    Q_D(const Event);
    const auto *const o = static_cast<const EventPrivate *>(static_cast<const Event &>(other).d_ptr.get());
    // The Incidence level is compared first, then the end and transparency.
    return Incidence::equals(other) && d->dtEnd == o->dtEnd && d->transparency == o->transparency;
}

// Todo

Todo::Todo()
    : Incidence(new TodoPrivate)
{
}

Todo::Todo(const Todo &other)
    : Incidence(other, new TodoPrivate(*other.d_func()))
{
}

Todo::~Todo() = default;

Todo &Todo::operator=(const Todo &other)
{
    if (this != &other) {
        assign(other, new TodoPrivate(*other.d_func()));
    }
    return *this;
}

IncidenceBase::IncidenceType Todo::type() const
{
    return TypeTodo;
}

QDateTime Todo::dtDue(bool first) const
{
    // @p first makes no difference here; every call gives the one stored due time.
    Q_UNUSED(first)
    return d_func()->due;
}

void Todo::setDtDue(const QDateTime &due, bool first)
{
    Q_UNUSED(first)
    d_func()->due = due;
}

bool Todo::hasDueDate() const
{
    // As with hasEndDate(), a due time in a skipped hour still counts, through writableTime().
    return writableTime(d_func()->due).isValid();
}
QDateTime Todo::completed() const
{
    return d_func()->completed;
}
void Todo::setCompleted(const QDateTime &completed)
{
    d_func()->completed = completed;
}
bool Todo::hasCompletedDate() const
{
    // Unlike hasDueDate(), this checks the stored time alone, without writableTime().
    return d_func()->completed.isValid();
}

bool Todo::equals(const IncidenceBase &other) const
{
    Q_D(const Todo);
    const auto *const o = static_cast<const TodoPrivate *>(static_cast<const Todo &>(other).d_ptr.get());
    // The Incidence level is compared first, then due and completed as stored.
    return Incidence::equals(other) && d->due == o->due && d->completed == o->completed;
}
