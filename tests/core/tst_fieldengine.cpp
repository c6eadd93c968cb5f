// The JSON field engine: member and accessor fields, the directions of a table, and the codecs.
#include <jsonfields_p.h>

#include <QJsonDocument>
#include <QTest>

using namespace Vantrel2::JsonFields;
using namespace Qt::Literals::StringLiterals;

namespace {

// The enumerator values are indices into the texts of the EnumTexts specialisation below.
// Unspecified is 0, the value a read falls back to.
enum class Colour {
    Unspecified,
    Red,
    Green
};

} // namespace

// The text at index i names the enumerator with value i. A value outside the array, such as
// Colour(7), has no text and is not written.
template<>
struct Vantrel2::JsonFields::EnumTexts<Colour> {
    static constexpr QLatin1StringView texts[] = {"COLOUR_UNSPECIFIED"_L1, "RED"_L1, "GREEN"_L1};
};

// A second source for the tests: Qt's variants, as QJsonValue::toVariant gives them.
template<>
struct Vantrel2::JsonFields::JsonSource<QVariant> {
    using Value = QVariant;
    using Object = QVariantMap;

    // QVariantMap::value gives an invalid variant for a missing key, so absent members read as
    // undefined here.
    static bool isUndefined(const Value &value) { return !value.isValid(); }
    static bool isString(const Value &value) { return value.typeId() == QMetaType::QString; }
    static bool isNumber(const Value &value)
    {
        // Both Double and LongLong count as numbers. Whole and fractional JSON numbers may come
        // through the variant conversion as either type.
        return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
    }
    static bool isArray(const Value &value) { return value.typeId() == QMetaType::QVariantList; }
    static bool isObject(const Value &value) { return value.typeId() == QMetaType::QVariantMap; }
    // Strict: anything but a string reads as a null string, matching the "text" column of
    // textCodecs.
    static QString toString(const Value &value) { return isString(value) ? value.toString() : QString(); }
    // Loose: QVariant::toString turns numbers and booleans into text. textCodecs checks the Qt
    // source against exactly this conversion.
    static QString scalarText(const Value &value) { return value.toString(); }
    // Only a real boolean true is true. The strings "true" and "yes" and the number 1 all read as
    // false.
    static bool toBool(const Value &value) { return value.typeId() == QMetaType::Bool && value.toBool(); }
    // QVariant::toBool: a string is true unless it is empty, "0" or "false" in any case, and a
    // number is true unless it is zero. That matches the looseFlag column: "yes" and 1 are true,
    // while "FALSE" and "0" are false.
    static bool looseBool(const Value &value) { return value.toBool(); }
    static int toInt(const Value &value)
    {
        if (!isNumber(value)) {
            return 0;
        }
        // wholeInt presumably yields only whole values. value_or(0) then turns a refused value,
        // such as 2.5 in the tables, into 0, and a non-number is 0 as well.
        return wholeInt(value.toDouble()).value_or(0);
    }
    // Returns the index of the first text at or after first that equals the string exactly
    // (case-sensitive, so "red" fails). A non-string or unknown text gives -1.
    template<std::size_t N>
    static int indexOf(const Value &value, const QLatin1StringView (&texts)[N], std::size_t first)
    {
        for (std::size_t i = first; isString(value) && i < N; ++i) {
            if (value.toString() == texts[i]) {
                return int(i);
            }
        }
        return -1;
    }
    // QVariant::toMap gives an empty map for anything that is not a map. A wrong type therefore
    // reads like an empty object.
    static Object toObject(const Value &value) { return value.toMap(); }
    static bool isEmpty(const Object &object) { return object.isEmpty(); }
    static Value member(const Object &object, QLatin1StringView key) { return object.value(QString(key)); }
    template<typename Function>
    static void forEachElement(const Value &value, Function &&function)
    {
        // Only a list is walked. Any other value calls the function zero times.
        if (isArray(value)) {
            const QVariantList list = value.toList();
            for (const QVariant &element : list) {
                function(element);
            }
        }
    }
};

namespace {

// Malformed JSON or a top-level array gives an empty object.
QJsonObject parse(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// QJsonObject keeps its keys sorted, so the expected strings in writesInTableRules list the
// members alphabetically, not in table order.
QByteArray text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Fields kept behind accessors, as a model class keeps them; the setters count their calls.
class ModelBase
{
public:
    QString summary() const { return m_summary; }
    void setSummary(const QString &summary)
    {
        m_summary = summary;
        // Counts setSummary calls only. The tests use it to see whether a read went through the
        // setter (one call) or skipped the record (zero calls).
        ++setterCalls;
    }
    int priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }
    QString uid() const { return m_uid; }
    void setUid(const QString &uid) { m_uid = uid; }

    int setterCalls = 0;

protected:
    QString m_summary;
    int m_priority = 0;
    // Non-empty by default, so the getter-only "uid" entry always has something to write.
    QString m_uid = u"uid-1"_s;
};

// A record with member fields of its own and accessor fields of its base.
struct Record : ModelBase {
    QString title;
    bool done = false;
    Colour colour = Colour::Unspecified;
    Flagged<int> count;
    PartialDate due;
    QStringList tags;
    QString note;     // read only
    QString sent;     // written only
    QString kept;     // never in JSON
    QString location; // behind lambdas

    // The table as the tests exercise it. field entries are read and written, and readOnly and
    // writeOnly entries go one way. local members never touch JSON but are still compared.
    // Accessor pairs and lambda pairs go through their functions, and a getter alone acts as a
    // write-only entry.
    static constexpr auto fields()
    {
        using R = Record;
        return std::tuple{
            field("title", &R::title),
            field("done", &R::done),
            field("colour", &R::colour),
            field("count", &R::count),
            field("due", &R::due),
            readOnly<TextList>("tags", &R::tags),
            readOnly("note", &R::note),
            writeOnly("sent", &R::sent),
            local(&R::kept),
            field("summary", &ModelBase::summary, &ModelBase::setSummary),
            field<ScalarText>("priorityText", &R::priorityText, &R::setPriorityText),
            writeOnly("uid", &ModelBase::uid),
            field(
                "location", [](const Record &r) { return r.location; },
                [](Record &r, const QString &value) { r.location = value; }),
        };
    }

    // The priority as text, through accessors of the record itself.
    QString priorityText() const { return priority() ? QString::number(priority()) : QString(); }
    // QString::toInt gives 0 for text that is not a number.
    void setPriorityText(const QString &value) { setPriority(value.toInt()); }
};

} // namespace

class FieldEngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsMemberAndAccessorFields()
    {
        Record record;
        // Every kind of entry is read from one object. The assertions below show which members
        // each kind takes or ignores.
        readRecord(record,
                   parse(R"({"title":"T","done":true,"colour":"GREEN","count":3,"due":{"year":2024,"day":5},)"
                         R"("tags":["a",1,"b"],"note":"n","sent":"s","kept":"k","summary":"S",)"
                         R"("priorityText":7,"uid":"other","location":"L"})"));
        QCOMPARE(record.title, u"T"_s);
        QVERIFY(record.done);
        QCOMPARE(record.colour, Colour::Green);
        QCOMPARE(record.count.value, 3);
        QVERIFY(record.count.set);
        QVERIFY(record.due.present[PartialDate::Year] && !record.due.present[PartialDate::Month]);
        QCOMPARE(record.due.parts[PartialDate::Day], 5);
        // The year and day are present but the month is not, so no full date can be formed.
        QCOMPARE(record.due.toDate(), QDate());
        // The element 1 is not a string, so it reads as a null string in its place rather than
        // being dropped.
        QCOMPARE(record.tags, (QStringList{u"a"_s, QString(), u"b"_s}));
        QCOMPARE(record.note, u"n"_s);
        QCOMPARE(record.sent, QString()); // written only
        QCOMPARE(record.kept, QString()); // never in JSON
        QCOMPARE(record.summary(), u"S"_s);
        QCOMPARE(record.setterCalls, 1);
        // 7 arrives as a number. ScalarText turns it into "7", and setPriorityText then parses
        // that back to 7.
        QCOMPARE(record.priority(), 7);     // a number read as text, then through the setter
        QCOMPARE(record.uid(), u"uid-1"_s); // a getter alone is never read
        QCOMPARE(record.location, u"L"_s);
    }

    void readsAbsentMembersAsDefaults()
    {
        Record record;
        record.title = u"old"_s;
        record.setSummary(u"old"_s);
        record.count = {4, true};
        // Members missing from a non-empty object are reset. The title and summary become empty,
        // and count loses its set flag.
        readRecord(record, parse(R"({"done":true})"));
        QCOMPARE(record.title, QString());
        QCOMPARE(record.summary(), QString());
        QVERIFY(!record.count.set);

        // An object without members leaves the record as it is.
        Record untouched;
        untouched.title = u"kept"_s;
        // An empty object is skipped as a whole: the title stays and setSummary is never called.
        readRecord(untouched, QJsonObject());
        QCOMPARE(untouched.title, u"kept"_s);
        QCOMPARE(untouched.setterCalls, 0);
    }

    void writesInTableRules()
    {
        Record record;
        // A default record writes only colour, done and uid. An empty title and summary, an unset
        // count, an empty date and an empty priority text are all left out, while the colour is
        // written even at value 0.
        QCOMPARE(text(writeRecord(record)), R"({"colour":"COLOUR_UNSPECIFIED","done":false,"uid":"uid-1"})");

        record.title = u"T"_s;
        record.colour = Colour::Red;
        record.count = {0, true};
        record.due = PartialDate(QDate(2024, 5, 6));
        record.tags = {u"never"_s};
        record.note = u"never"_s;
        record.sent = u"s"_s;
        record.kept = u"never"_s;
        record.setSummary(u"S"_s);
        record.setPriority(9);
        record.location = u"L"_s;
        // count is written as 0 because its flag is set. The date becomes an object of its parts,
        // priority 9 becomes the text "9", and tags, note and kept never appear.
        QCOMPARE(text(writeRecord(record)),
                 R"({"colour":"RED","count":0,"done":false,"due":{"day":6,"month":5,"year":2024},"location":"L",)"
                 R"("priorityText":"9","sent":"s","summary":"S","title":"T","uid":"uid-1"})");

        record.colour = Colour(7); // outside the texts: not written
        // Colour(7) has no text, so the member is left out rather than written with a guess.
        QVERIFY(!writeRecord(record).contains("colour"_L1));
    }

    void comparesEveryField_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("member") << 0;
        QTest::newRow("local member") << 1;
        QTest::newRow("accessor") << 2;
        QTest::newRow("getter only") << 3;
        QTest::newRow("lambda accessor") << 4;
    }
    void comparesEveryField()
    {
        QFETCH(int, change);
        Record a;
        a.title = u"T"_s;
        a.setSummary(u"S"_s);
        Record b = a;
        QVERIFY(equalRecords(a, b));
        // Only the value of a Flagged counts in comparison. The set flag alone does not make
        // records differ.
        b.count.set = true; // presence alone does not count
        QVERIFY(equalRecords(a, b));
        switch (change) {
        case 0:
            b.title = u"X"_s;
            break;
        case 1:
            b.kept = u"X"_s;
            break;
        case 2:
            b.setSummary(u"X"_s);
            break;
        case 3:
            b.setUid(u"X"_s);
            break;
        case 4:
            b.location = u"X"_s;
            break;
        }
        QVERIFY(!equalRecords(a, b));
    }

    // The same table through the second source gives the same records.
    void secondSourceReadsTheSameTable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("full") << QByteArray(
            R"({"title":"T","done":true,"colour":"GREEN","count":3,"due":{"year":2024,"month":2,"day":5},)"
            R"("tags":["a",1,"b"],"note":"n","summary":"S","priorityText":"7","location":"L"})");
        // Each member has the wrong type here. Both sources must fall back the same way for every
        // one of them.
        QTest::newRow("other types")
            << QByteArray(R"({"title":5,"done":"true","colour":1,"count":null,"due":[2024],"tags":"a",)"
                          R"("note":false,"summary":{"a":1},"priorityText":true,"location":null})");
        // Fractions where whole numbers are expected, and a number where text is expected, must
        // also agree across the two sources.
        QTest::newRow("numbers as text") << QByteArray(R"({"priorityText":42,"count":2.5,"due":{"day":1.5}})");
        QTest::newRow("empty") << QByteArray("{}");
    }
    void secondSourceReadsTheSameTable()
    {
        QFETCH(QByteArray, json);
        const QJsonObject object = parse(json);
        Record fromQt;
        readRecord(fromQt, object);
        Record fromVariants;
        // The same table is read through the variant source. The variant map comes from the same
        // parsed object.
        readRecordFrom<JsonSource<QVariant>>(fromVariants, object.toVariantMap());
        QVERIFY(equalRecords(fromQt, fromVariants));
        // Written output must match byte for byte, and the count flag separately, since
        // equalRecords ignores presence.
        QCOMPARE(text(writeRecord(fromVariants)), text(writeRecord(fromQt)));
        QCOMPARE(fromVariants.count.set, fromQt.count.set);
    }

    void textCodecs_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("scalarText");
        QTest::newRow("string") << QByteArray(R"("abc")") << u"abc"_s << u"abc"_s;
        QTest::newRow("whole number") << QByteArray("12345") << QString() << u"12345"_s;
        // 123456789012345678 is above 2^53, so the digits survive only if the integer is never
        // routed through a double.
        QTest::newRow("big whole number") << QByteArray("123456789012345678") << QString() << u"123456789012345678"_s;
        QTest::newRow("fraction") << QByteArray("1.5") << QString() << u"1.5"_s;
        QTest::newRow("true") << QByteArray("true") << QString() << u"true"_s;
        QTest::newRow("false") << QByteArray("false") << QString() << u"false"_s;
        QTest::newRow("null") << QByteArray("null") << QString() << QString();
        QTest::newRow("object") << QByteArray("{}") << QString() << QString();
    }
    void textCodecs()
    {
        QFETCH(QByteArray, member);
        QFETCH(QString, text);
        QFETCH(QString, scalarText);
        const QJsonValue value = parse("{\"m\":" + member + "}").value("m"_L1);
        // The field starts non-empty, so a null result proves that the read overwrote it.
        QString field = u"before"_s;
        Codec<QString>::read(value, field);
        QCOMPARE(field, text);
        ScalarText::read(value, field);
        QCOMPARE(field, scalarText);
        // The scalar text of the Qt source is what Qt's variant conversion gives.
        QCOMPARE(field, value.toVariant().toString());
    }

    void flagCodecs_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("looseFlag");
        QTest::newRow("true") << QByteArray("true") << true << true;
        QTest::newRow("false") << QByteArray("false") << false << false;
        QTest::newRow("text true") << QByteArray(R"("true")") << false << true;
        QTest::newRow("text yes") << QByteArray(R"("yes")") << false << true;
        QTest::newRow("text FALSE") << QByteArray(R"("FALSE")") << false << false;
        QTest::newRow("text 0") << QByteArray(R"("0")") << false << false;
        QTest::newRow("empty text") << QByteArray(R"("")") << false << false;
        QTest::newRow("one") << QByteArray("1") << false << true;
        QTest::newRow("zero") << QByteArray("0") << false << false;
        QTest::newRow("null") << QByteArray("null") << false << false;
    }
    void flagCodecs()
    {
        QFETCH(QByteArray, member);
        QFETCH(bool, flag);
        QFETCH(bool, looseFlag);
        const QJsonValue value = parse("{\"m\":" + member + "}").value("m"_L1);
        // The starting value is the opposite of the expected one, so each read has to write the
        // field for the check to pass.
        bool field = !flag;
        Codec<bool>::read(value, field);
        QCOMPARE(field, flag);
        field = !looseFlag;
        LooseBool::read(value, field);
        QCOMPARE(field, looseFlag);
        QCOMPARE(field, value.toVariant().toBool());
    }

    void enumAndNumberCodecs_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<Colour>("colour");
        QTest::addColumn<int>("number");
        QTest::newRow("known text") << QByteArray(R"("GREEN")") << Colour::Green << 0;
        QTest::newRow("text of value 0") << QByteArray(R"("COLOUR_UNSPECIFIED")") << Colour::Unspecified << 0;
        // Enum texts are case-sensitive, and an unknown text resets the field to value 0, even
        // from Red.
        QTest::newRow("other case") << QByteArray(R"("red")") << Colour::Unspecified << 0;
        // Numbers are not accepted for an enum. For an int, 2 reads as 2, while 2.5 and the text
        // "2" read as 0.
        QTest::newRow("number") << QByteArray("2") << Colour::Unspecified << 2;
        QTest::newRow("fraction") << QByteArray("2.5") << Colour::Unspecified << 0;
        QTest::newRow("number text") << QByteArray(R"("2")") << Colour::Unspecified << 0;
    }
    void enumAndNumberCodecs()
    {
        QFETCH(QByteArray, member);
        QFETCH(Colour, colour);
        QFETCH(int, number);
        const QJsonValue value = parse("{\"m\":" + member + "}").value("m"_L1);
        Colour readColour = Colour::Red;
        Codec<Colour>::read(value, readColour);
        QCOMPARE(readColour, colour);
        int readNumber = -1;
        Codec<int>::read(value, readNumber);
        QCOMPARE(readNumber, number);
    }

    void dateCodecs()
    {
        QDateTime time;
        Codec<QDateTime>::read(QJsonValue(u"2024-05-06T07:08:09.250+02:00"_s), time);
        // 07:08:09.250 at +02:00 becomes 05:08:09.250 UTC, and the milliseconds are kept when
        // reading.
        QCOMPARE(time, QDateTime(QDate(2024, 5, 6), QTime(5, 8, 9, 250), Qt::UTC));
        QJsonObject object;
        Codec<QDateTime>::write(object, "t"_L1, time.toUTC());
        // Writing drops the milliseconds: .250 does not appear in the text.
        QCOMPARE(object.value("t"_L1).toString(), u"2024-05-06T05:08:09Z"_s);
        // A number is not a date-time, so the value becomes invalid. An invalid value is then not
        // written at all.
        Codec<QDateTime>::read(QJsonValue(20240506), time);
        QVERIFY(!time.isValid());
        object = {};
        Codec<QDateTime>::write(object, "t"_L1, time);
        QVERIFY(object.isEmpty());

        PartialDate date;
        Codec<PartialDate>::read(QJsonValue(parse(R"({"year":"2024","month":5,"day":6})")), date);
        // The parts must be numbers: the text "2024" leaves the year absent, while month and day
        // are read.
        QVERIFY(!date.present[PartialDate::Year]); // a text is not a part
        QVERIFY(date.present[PartialDate::Month] && date.present[PartialDate::Day]);
        // A PartialDate with no parts writes no member.
        Codec<PartialDate>::write(object, "d"_L1, PartialDate());
        QVERIFY(object.isEmpty());
        // 30 February is not a valid date, so building from it gives the same empty PartialDate as
        // the default.
        QCOMPARE(PartialDate(QDate(2024, 2, 30)), PartialDate());
    }
};

QTEST_GUILESS_MAIN(FieldEngineTest)
#include "tst_fieldengine.moc"
