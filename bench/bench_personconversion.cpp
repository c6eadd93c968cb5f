// Writing a contact back into a person (Person::setFromCardelAddressee) when a list is long: a
// person with N e-mail addresses of its own, each with a display name the contacts model does not
// show, and a contact that changes
//
//   ends     the first and the last address (the rest as it was),
//   all      every address (no value of the contact is what an entry gave it),
//   linked   the first and the last address, beside N addresses of a linked profile that the
//            contacts model does not show (they keep their places among the contact's own).
//
// Each round converts a fresh copy of the person; only setFromCardelAddressee is timed, and every
// round is printed. Run one case in a process of its own to read its peak memory, e.g. with
// /usr/bin/time -v.
//
//   vantrel-bench-personconversion [case [entries [rounds]]]   (defaults: every case with 1000, 2000
//                                                              and 8000 entries, 5 rounds)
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

QJsonObject emailEntry(int i, const QString &source)
{
    return QJsonObject{
        {"metadata"_L1, QJsonObject{{"source"_L1, QJsonObject{{"type"_L1, source}, {"id"_L1, u"7"_s}}}}},
        {"value"_L1, u"%1%2@example.org"_s.arg(source == "CONTACT"_L1 ? "ann"_L1 : "profile"_L1).arg(i)},
        {"type"_L1, i % 3 == 0 ? u"home"_s : i % 3 == 1 ? u"work"_s
                                                        : u"other"_s},
        {"displayName"_L1, u"Ann %1"_s.arg(i)},
    };
}

/// The person of @p kase with @p count own e-mail addresses.
QJsonObject personJson(const QString &kase, int count)
{
    const bool linked = kase == "linked"_L1;
    QJsonArray emails;
    for (int i = 0; i < count; ++i) {
        emails.append(emailEntry(i, u"CONTACT"_s));
        if (linked) {
            emails.append(emailEntry(i, u"PROFILE"_s));
        }
    }
    QJsonArray sources{QJsonObject{{"type"_L1, u"CONTACT"_s}, {"id"_L1, u"7"_s}}};
    if (linked) {
        sources.append(QJsonObject{{"type"_L1, u"PROFILE"_s}, {"id"_L1, u"7"_s}});
    }
    return QJsonObject{
        {"resourceName"_L1, u"people/c7"_s},
        {"metadata"_L1, QJsonObject{{"sources"_L1, sources}}},
        {"emailAddresses"_L1, emails},
    };
}

/// The contact of @p person with the addresses of @p kase changed.
Cardel::Addressee editedContact(const Person &person, const QString &kase)
{
    Cardel::Addressee contact = person.toCardelAddressee();
    QList<Cardel::Email> emails = contact.emailList();
    for (qsizetype i = 0; i < emails.size(); ++i) {
        if (kase == "all"_L1 || i == 0 || i == emails.size() - 1) {
            emails[i].setEmail(u"edited%1@example.net"_s.arg(i));
        }
    }
    contact.setEmailList(emails);
    return contact;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList cases = args.size() > 1 ? QStringList{args.at(1)} : QStringList{u"ends"_s, u"all"_s, u"linked"_s};
    const QList<int> counts = args.size() > 2 ? QList<int>{args.at(2).toInt()} : QList<int>{1000, 2000, 8000};
    const int rounds = args.size() > 3 ? args.at(3).toInt() : 5;
    QTextStream out(stdout);
    for (const QString &kase : cases) {
        if (kase != "ends"_L1 && kase != "all"_L1 && kase != "linked"_L1) {
            QTextStream(stderr) << "usage: vantrel-bench-personconversion [ends|all|linked [entries [rounds]]]\n";
            return 2;
        }
    }
    if (rounds <= 0 || std::any_of(counts.cbegin(), counts.cend(), [](int count) { return count < 2; })) {
        QTextStream(stderr) << "usage: vantrel-bench-personconversion [ends|all|linked [entries [rounds]]]\n";
        return 2;
    }

    out << "setFromCardelAddressee ms, each round\n";
    for (const QString &kase : cases) {
        for (const int count : counts) {
            const QJsonObject json = personJson(kase, count);
            const Cardel::Addressee contact = editedContact(*Person::fromJSON(json), kase);
            out << "  " << kase << ", " << count << " entries:";
            for (int round = 0; round < rounds; ++round) {
                const auto person = Person::fromJSON(json);
                QElapsedTimer timer;
                timer.start();
                person->setFromCardelAddressee(contact);
                const qint64 elapsed = timer.nsecsElapsed();
                if (person->emailAddresses().size() != json.value("emailAddresses"_L1).toArray().size()) {
                    QTextStream(stderr) << "vantrel-bench-personconversion: addresses lost\n";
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
