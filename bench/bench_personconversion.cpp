// Writing a contact back into a person (Person::setFromCardelAddressee) when a list is long: a
// person with N entries of its own in one list, each with a member the contacts model does not
// show, and a contact that changes
//
//   ends        the first and the last e-mail address (the rest as it was),
//   all         every e-mail address (no value of the contact is what an entry gave it),
//   linked      the first and the last e-mail address, beside N addresses of a linked profile
//               that the contacts model does not show (they keep their places among the
//               contact's own),
//   web         the first and the last of N web addresses that differ only in their query
//               (https://ann.example/profile?id=1, ?id=2, ...),
//   calendar    the first and the last of N calendar addresses that differ only in their query,
//   apartments  the first and the last of N postal addresses that differ only in their extended
//               part (the flat: "Apt 1", "Apt 2", ...).
//
// Each round converts a fresh copy of the person; only setFromCardelAddressee is timed, and every
// round is printed. Run one case in a process of its own to read its peak memory, e.g. with
// /usr/bin/time -v.
//
//   vantrel-bench-personconversion [case [entries [rounds]]]   (defaults: every case with 1000, 2000
//                                                              and 8000 entries, 5 rounds)
#include <vantrel/people/calendarurl.h>
#include <vantrel/people/emailaddress.h>
#include <vantrel/people/person.h>

#include <vantrel/cardel/addressee.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using Vantrel2::People::Person;

namespace {

const QStringList allCases{u"ends"_s, u"all"_s, u"linked"_s, u"web"_s, u"calendar"_s, u"apartments"_s};

/// The JSON list that the entries of @p kase go to.
QLatin1StringView listKey(const QString &kase)
{
    if (kase == "web"_L1) {
        return "urls"_L1;
    }
    if (kase == "calendar"_L1) {
        return "calendarUrls"_L1;
    }
    return kase == "apartments"_L1 ? "addresses"_L1 : "emailAddresses"_L1;
}

/// The @p i-th entry of @p kase, from @p source.
QJsonObject entry(const QString &kase, int i, const QString &source)
{
    QJsonObject json{
        {"metadata"_L1, QJsonObject{{"source"_L1, QJsonObject{{"type"_L1, source}, {"id"_L1, u"7"_s}}}}},
    };
    const QString type = i % 3 == 0 ? u"home"_s : i % 3 == 1 ? u"work"_s
                                                             : u"other"_s;
    if (kase == "web"_L1) {
        json.insert("value"_L1, u"https://ann.example/profile?id=%1"_s.arg(i));
        json.insert("type"_L1, u"profile"_s);
        json.insert("formattedType"_L1, u"Profile %1"_s.arg(i));
    } else if (kase == "calendar"_L1) {
        json.insert("url"_L1, u"https://cal.example/ann?id=%1"_s.arg(i));
        json.insert("type"_L1, u"freeBusy"_s);
        json.insert("formattedType"_L1, u"Free/busy %1"_s.arg(i));
    } else if (kase == "apartments"_L1) {
        json.insert("streetAddress"_L1, u"1 Main St"_s);
        json.insert("extendedAddress"_L1, u"Apt %1"_s.arg(i));
        json.insert("city"_L1, u"Springfield"_s);
        json.insert("postalCode"_L1, u"62701"_s);
        json.insert("countryCode"_L1, u"US"_s);
        json.insert("type"_L1, type);
    } else {
        json.insert("value"_L1, u"%1%2@example.org"_s.arg(source == "CONTACT"_L1 ? "ann"_L1 : "profile"_L1).arg(i));
        json.insert("type"_L1, type);
        json.insert("displayName"_L1, u"Ann %1"_s.arg(i));
    }
    return json;
}

/// The person of @p kase with @p count entries of its own.
QJsonObject personJson(const QString &kase, int count)
{
    const bool linked = kase == "linked"_L1;
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        entries.append(entry(kase, i, u"CONTACT"_s));
        if (linked) {
            entries.append(entry(kase, i, u"PROFILE"_s));
        }
    }
    QJsonArray sources{QJsonObject{{"type"_L1, u"CONTACT"_s}, {"id"_L1, u"7"_s}}};
    if (linked) {
        sources.append(QJsonObject{{"type"_L1, u"PROFILE"_s}, {"id"_L1, u"7"_s}});
    }
    return QJsonObject{
        {"resourceName"_L1, u"people/c7"_s},
        {"metadata"_L1, QJsonObject{{"sources"_L1, sources}}},
        {listKey(kase), entries},
    };
}

/// @p list with @p edit(value, place) applied to the values that @p kase changes: all of them, or
/// the first and the last.
template<typename T, typename Edit>
QList<T> changed(QList<T> list, const QString &kase, Edit edit)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (kase == "all"_L1 || i == 0 || i == list.size() - 1) {
            edit(list[i], i);
        }
    }
    return list;
}

/// The contact of the person read from @p json with the entries of @p kase changed.
Cardel::Addressee editedContact(const QJsonObject &json, const QString &kase)
{
    const auto person = Person::fromJSON(json);
    if (kase == "calendar"_L1) {
        // The contacts model edits no calendar address in place: the contact of an edited person.
        person->setCalendarUrls(changed(person->calendarUrls(), kase, [](auto &calendarUrl, qsizetype i) {
            calendarUrl.setUrl(u"https://cal.example/ann?id=edited%1"_s.arg(i));
        }));
        return person->toCardelAddressee();
    }
    Cardel::Addressee contact = person->toCardelAddressee();
    if (kase == "web"_L1) {
        contact.setExtraUrlList(changed(contact.extraUrlList(), kase, [](auto &url, qsizetype i) {
            url.setUrl(QUrl(u"https://ann.example/profile?id=edited%1"_s.arg(i)));
        }));
    } else if (kase == "apartments"_L1) {
        contact.setAddresses(changed(contact.addresses(), kase, [](auto &address, qsizetype i) {
            address.setExtended(u"Apt %1b"_s.arg(i));
        }));
    } else {
        contact.setEmailList(changed(contact.emailList(), kase, [](auto &email, qsizetype i) {
            email.setEmail(u"edited%1@example.net"_s.arg(i));
        }));
    }
    return contact;
}

/// The number of entries in the list of @p kase.
qsizetype entryCount(const Person &person, const QString &kase)
{
    if (kase == "web"_L1) {
        return person.urls().size();
    }
    if (kase == "calendar"_L1) {
        return person.calendarUrls().size();
    }
    return kase == "apartments"_L1 ? person.addresses().size() : person.emailAddresses().size();
}

int usage()
{
    QTextStream(stderr) << "usage: vantrel-bench-personconversion [" << allCases.join(u'|')
                        << " [entries [rounds]]]\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList cases = args.size() > 1 ? QStringList{args.at(1)} : allCases;
    const QList<int> counts = args.size() > 2 ? QList<int>{args.at(2).toInt()} : QList<int>{1000, 2000, 8000};
    const int rounds = args.size() > 3 ? args.at(3).toInt() : 5;
    QTextStream out(stdout);
    if (std::any_of(cases.cbegin(), cases.cend(), [](const QString &kase) { return !allCases.contains(kase); })
        || rounds <= 0 || std::any_of(counts.cbegin(), counts.cend(), [](int count) { return count < 2; })) {
        return usage();
    }

    out << "setFromCardelAddressee ms, each round\n";
    for (const QString &kase : cases) {
        for (const int count : counts) {
            const QJsonObject json = personJson(kase, count);
            const Cardel::Addressee contact = editedContact(json, kase);
            const qsizetype entries = json.value(listKey(kase)).toArray().size();
            out << "  " << kase << ", " << count << " entries:";
            for (int round = 0; round < rounds; ++round) {
                const auto person = Person::fromJSON(json);
                QElapsedTimer timer;
                timer.start();
                person->setFromCardelAddressee(contact);
                const qint64 elapsed = timer.nsecsElapsed();
                if (entryCount(*person, kase) != entries) {
                    QTextStream(stderr) << "vantrel-bench-personconversion: entries lost\n";
                    return 1;
                }
                out << " " << QString::number(elapsed / 1e6, 'f', 2);
            }
            out << "\n";
            out.flush();
        }
    }
    return 0;
}
