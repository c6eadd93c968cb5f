// vantrel-apicheck: the test suite's last test. Reads what the loopback fake service recorded in
// every test and reports each request the real service would not accept, with the test that sent it.
//
//   vantrel-apicheck <description file> <record directory>
//
// Exits 1 when a request violates its API, a record cannot be read or nothing was recorded (no
// record directory, or none in it), 2 on wrong use.
#include "apicheck.h"

#include <QCoreApplication>
#include <QMap>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelApiCheck;

namespace {

void print(const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: vantrel-apicheck <description file> <record directory>\n", stderr);
        return 2;
    }
    Checker checker;
    QString error;
    if (!checker.loadFile(arguments.at(1), &error)) {
        std::fprintf(stderr, "vantrel-apicheck: %s\n", qPrintable(error));
        return 2;
    }
    QStringList errors;
    const QList<Record> records = readRecords(arguments.at(2), &errors);

    int conforming = 0;
    QMap<QString, int> byMethod;          // method -> conforming requests
    QMap<QString, int> leftOut;           // reason -> requests
    QMap<QString, QStringList> leftOutBy; // reason -> tests
    QMap<QString, int> violations;        // one text per test, request and problems -> times
    for (const Record &record : records) {
        const Verdict verdict = checker.check(record);
        switch (verdict.kind) {
        case Verdict::Kind::Conforms:
            ++conforming;
            ++byMethod[verdict.method];
            break;
        case Verdict::Kind::LeftOut:
            ++leftOut[verdict.reason];
            if (!leftOutBy[verdict.reason].contains(record.test)) {
                leftOutBy[verdict.reason].append(record.test);
            }
            break;
        case Verdict::Kind::Violates: {
            const Request &request = record.request;
            QString text = u"%1: %2 %3"_s.arg(record.source(), QString::fromLatin1(request.method),
                                              QString::fromLatin1(request.path));
            if (!request.query.isEmpty()) {
                text += u'?' + QString::fromLatin1(request.query);
            }
            if (!verdict.method.isEmpty()) {
                text += u"  [" + verdict.method + u']';
            }
            for (const QString &problem : verdict.problems) {
                text += u"\n      " + problem;
            }
            ++violations[text];
            break;
        }
        }
    }

    int violating = 0;
    for (const int times : std::as_const(violations)) {
        violating += times;
    }
    print(u"API check over %1: %2 requests recorded, %3 conform, %4 left out, %5 violate their API."_s.arg(
                                                                                                          checker.apis().join(u", "_s) + u", OAuth 2.0"_s)
              .arg(records.size())
              .arg(conforming)
              .arg(records.size() - conforming - violating)
              .arg(violating));
    QStringList methods;
    for (auto it = byMethod.cbegin(); it != byMethod.cend(); ++it) {
        methods.append(u"%1 %2"_s.arg(it.key()).arg(it.value()));
    }
    if (!methods.isEmpty()) {
        print(u"  conform: "_s + methods.join(u", "_s));
    }
    for (auto it = leftOut.cbegin(); it != leftOut.cend(); ++it) {
        print(u"  left out: %1 (%2 requests; %3)"_s.arg(it.key())
                  .arg(it.value())
                  .arg(leftOutBy.value(it.key()).join(u", "_s)));
    }
    if (!violations.isEmpty()) {
        print(u"\nRequests the real service would not accept (mark a deliberate one with FakeService::setOffApi):"_s);
        for (auto it = violations.cbegin(); it != violations.cend(); ++it) {
            print(u"  "_s + it.key() + (it.value() > 1 ? u"\n      (%1 times)"_s.arg(it.value()) : QString()));
        }
    }
    for (const QString &e : std::as_const(errors)) {
        std::fprintf(stderr, "vantrel-apicheck: %s\n", qPrintable(e));
    }
    return violations.isEmpty() && errors.isEmpty() ? 0 : 1;
}
