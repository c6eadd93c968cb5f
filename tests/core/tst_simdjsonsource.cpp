// The field engine's simdjson source gives what the Qt source gives, value by value, and reads a
// table (nested value classes included) to the same records.
#include <jsonsource_simdjson_p.h>

#include <QJsonDocument>
#include <QTest>

using namespace Vantrel2::JsonFields;
using namespace Qt::Literals::StringLiterals;

namespace {

using QtSource = JsonSource<QJsonValue>;
using FastSource = JsonSource<SimdValue>;

// A nested value class that reads only Qt's objects.
class Tag
{
public:
    static Tag fromJSON(const QJsonObject &object)
    {
        Tag tag;
        tag.name = object.value("name"_L1).toString();
        return tag;
    }
    static QList<Tag> fromJSONArray(const QJsonArray &array) { return readArray<Tag>(array); }
    QJsonValue toJSON() const { return QJsonObject{{"name"_L1, name}}; }
    bool operator==(const Tag &other) const = default;

    QString name;
};

struct Record {
    QString text;
    QString scalar;
    bool flag = false;
    bool loose = false;
    int number = 0;
    QStringList texts;
    Tag tag;
    QList<Tag> tags;
    PartialDate date;
    Flagged<QString> present;

    static constexpr auto fields()
    {
        using R = Record;
        return std::tuple{
            field("text", &R::text),
            field<ScalarText>("scalar", &R::scalar),
            field("flag", &R::flag),
            field<LooseBool>("loose", &R::loose),
            field("number", &R::number),
            readOnly<TextList>("texts", &R::texts),
            field("tag", &R::tag),
            field("tags", &R::tags),
            field("date", &R::date),
            field("present", &R::present),
        };
    }
    bool operator==(const Record &other) const { return equalRecords(*this, other); }
};

// A codec that tells an absent member from an empty text.
struct AbsentMark {
    template<typename V>
    static void read(const V &value, QString &field)
    {
        field = JsonSource<V>::isUndefined(value) ? u"absent"_s : JsonSource<V>::toString(value);
    }
};

struct Marked {
    QString text;
    static constexpr auto fields() { return std::tuple{readOnly<AbsentMark>("v", &Marked::text)}; }
};

// A record that keeps what its table does not model, with a member of each direction.
struct Keeping {
    QString title;
    QString note; // read only
    QString sent; // written only
    QByteArray unmodelled;

    static constexpr auto fields()
    {
        using K = Keeping;
        return std::tuple{
            field("title", &K::title),
            readOnly("note", &K::note),
            writeOnly("sent", &K::sent),
            keep(&K::unmodelled),
        };
    }
};

// Every reading of one member "v", and the members kept beside it.
struct Probe {
    QString text;
    int number = 0;
    bool loose = false;
    QByteArray unmodelled;

    static constexpr auto fields()
    {
        using P = Probe;
        return std::tuple{
            readOnly<ScalarText>("v", &P::text),
            readOnly("v", &P::number),
            readOnly<LooseBool>("v", &P::loose),
            keep(&P::unmodelled),
        };
    }
};

// A record nested in another, each keeping what its table does not model.
struct Place {
    QString name;
    QByteArray unmodelled;

    static constexpr auto fields() { return std::tuple{field("name", &Place::name), keep(&Place::unmodelled)}; }
};

struct Visit {
    QString title;
    Place place;
    QByteArray unmodelled;

    static constexpr auto fields()
    {
        return std::tuple{field("title", &Visit::title), field("place", &Visit::place), keep(&Visit::unmodelled)};
    }
};

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

class SimdjsonSourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        for (const char *json : {"\"text\"", "\"\"", "\"FALSE\"", "\"0\"", "\"true\"", "\"\\u00fc\\ud83d\\ude00\"",
                                 "0", "-0", "1", "-17", "2147483647", "2147483648", "-2147483649", "12.0", "1.5",
                                 "1e2", "-1e-7", "9007199254740993", "9223372036854775807", "18446744073709551615",
                                 "1e5", "3.0", "-0.0", "0.5e1", "1E2", "2147483648.0", "1e18", "1e19", "1e308",
                                 "-1e308", "0.4", "-0.5", "9007199254740993.0", "-9223372036854775808.0",
                                 "true", "false", "null", "[]", "[1, \"a\"]", "{}", "{\"a\": 1}"}) {
            QTest::newRow(json) << QByteArray(json);
        }
    }
    void sameValues()
    {
        QFETCH(QByteArray, json);
        // Wrapped in an object: Qt's parser reads only objects and arrays at the top.
        const QByteArray document = "{\"v\": " + json + "}";
        const QJsonObject qtObject = QJsonDocument::fromJson(document).object();
        QVERIFY(!qtObject.isEmpty());
        const SimdDocument fast(document);
        QVERIFY(fast.isValid());

        const QJsonValue q = QtSource::member(qtObject, "v"_L1);
        const SimdValue f = FastSource::member(fast.object(), "v"_L1);
        QCOMPARE(FastSource::isUndefined(f), QtSource::isUndefined(q));
        QCOMPARE(FastSource::isString(f), QtSource::isString(q));
        QCOMPARE(FastSource::isNumber(f), QtSource::isNumber(q));
        QCOMPARE(FastSource::isArray(f), QtSource::isArray(q));
        QCOMPARE(FastSource::isObject(f), QtSource::isObject(q));
        QCOMPARE(FastSource::toString(f), QtSource::toString(q));
        QCOMPARE(FastSource::scalarText(f), QtSource::scalarText(q));
        QCOMPARE(FastSource::toBool(f), QtSource::toBool(q));
        QCOMPARE(FastSource::looseBool(f), QtSource::looseBool(q));
        QCOMPARE(FastSource::toInt(f), QtSource::toInt(q));
        static constexpr QLatin1StringView texts[] = {"text"_L1, "true"_L1, ""_L1};
        QCOMPARE(FastSource::indexOf(f, texts, 0), QtSource::indexOf(q, texts, 0));
        QCOMPARE(FastSource::toQJsonValue(f), q);

        // An absent member is undefined in both.
        QVERIFY(FastSource::isUndefined(FastSource::member(fast.object(), "w"_L1)));
        QCOMPARE(FastSource::scalarText(FastSource::member(fast.object(), "w"_L1)), QString());
    }

    void sameRecords_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("everything") << QByteArray(
            "{\"text\": \"a\", \"scalar\": 12, \"flag\": true, \"loose\": \"yes\", \"number\": 7, \"texts\": [\"x\", 1],"
            " \"tag\": {\"name\": \"t\"}, \"tags\": [{\"name\": \"u\"}, 5, {\"name\": \"v\"}],"
            " \"date\": {\"year\": 2024, \"day\": 3}, \"present\": \"\"}");
        QTest::newRow("wrong types") << QByteArray(
            "{\"text\": 1, \"scalar\": [1], \"flag\": \"true\", \"loose\": 0, \"number\": \"7\", \"texts\": \"x\","
            " \"tag\": [], \"tags\": {}, \"date\": \"2024-01-02\", \"present\": null}");
        QTest::newRow("empty") << QByteArray("{}");
        QTest::newRow("unknown members") << QByteArray("{\"other\": {\"text\": \"no\"}}");
        // Qt's parser keeps the last of a repeated key; so does the walk over simdjson's members.
        QTest::newRow("repeated keys") << QByteArray(
            "{\"text\": \"first\", \"number\": 1, \"text\": \"second\", \"tag\": {\"name\": \"a\", \"name\": \"b\"},"
            " \"present\": \"x\", \"present\": null, \"number\": \"2\"}");
    }
    void sameRecords()
    {
        QFETCH(QByteArray, json);
        Record reference;
        readRecord(reference, QJsonDocument::fromJson(json).object());
        for (const auto sharing : {SimdDocument::TextSharing::Off, SimdDocument::TextSharing::On}) {
            const SimdDocument document(json, sharing);
            QVERIFY(document.isValid());
            Record fast;
            readRecord(fast, document.object());
            QVERIFY(fast == reference);
            QCOMPARE(fast.present.set, reference.present.set);
            QCOMPARE(fast.tags.size(), reference.tags.size());
        }
    }

    // Two entries of one table may read the same member; each gets it, in table order.
    void entriesSharingAKey()
    {
        struct Shared {
            QString text;
            QString scalar;
            int number = 0;
            static constexpr auto fields()
            {
                return std::tuple{readOnly("v", &Shared::text), field<ScalarText>("v", &Shared::scalar),
                                  readOnly("n", &Shared::number)};
            }
        };
        for (const QByteArray &json : {QByteArray("{\"v\": \"a\", \"n\": 3}"), QByteArray("{\"v\": 4, \"v\": \"b\"}")}) {
            Shared reference;
            readRecord(reference, QJsonDocument::fromJson(json).object());
            const SimdDocument document(json);
            Shared fast;
            readRecord(fast, document.object());
            QCOMPARE(fast.text, reference.text);
            QCOMPARE(fast.scalar, reference.scalar);
            QCOMPARE(fast.number, reference.number);
        }
    }

    // readFieldsFrom reads an empty object's absent members too; readRecordFrom leaves the record.
    void emptyObjects()
    {
        const QByteArray json("{}");
        const SimdDocument document(json);
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        Marked qt;
        Marked fast;
        readFieldsFrom<QtSource>(qt, object);
        readFieldsFrom<FastSource>(fast, document.object());
        QCOMPARE(qt.text, u"absent"_s);
        QCOMPARE(fast.text, u"absent"_s);
        Marked untouched;
        readRecordFrom<FastSource>(untouched, document.object());
        QCOMPARE(untouched.text, QString());
    }

    void repeatedKeyLookup()
    {
        const QByteArray json("{\"a\": 1, \"b\": 2, \"a\": 3}");
        const SimdDocument document(json);
        QCOMPARE(FastSource::toInt(FastSource::member(document.object(), "a"_L1)),
                 QtSource::toInt(QtSource::member(QJsonDocument::fromJson(json).object(), "a"_L1)));
    }

    // A member walk that lets a later member of a key replace an earlier one gives the same map
    // from both sources.
    void memberWalk_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("members") << QByteArray("{\"v\": {\"b\": \"2\", \"a\": 1, \"\\u00e4\": true, \"\": null}}");
        QTest::newRow("repeated") << QByteArray("{\"v\": {\"a\": \"x\", \"b\": 1, \"a\": \"y\"}}");
        QTest::newRow("empty") << QByteArray("{\"v\": {}}");
        QTest::newRow("no object") << QByteArray("{\"v\": [[\"a\", 1]]}");
        QTest::newRow("absent") << QByteArray("{\"w\": {\"a\": 1}}");
    }
    void memberWalk()
    {
        QFETCH(QByteArray, json);
        QMap<QString, QString> reference;
        QtSource::forEachMember(QtSource::member(QJsonDocument::fromJson(json).object(), "v"_L1),
                                [&reference](const QString &key, const QJsonValue &value) {
                                    reference.insert(key, QtSource::scalarText(value));
                                });
        const SimdDocument document(json);
        QMap<QString, QString> fast;
        FastSource::forEachMember(FastSource::member(document.object(), "v"_L1),
                                  [&fast](const QString &key, const SimdValue &value) {
                                      fast.insert(key, FastSource::scalarText(value));
                                  });
        QCOMPARE(fast, reference);
    }

    // A document makes each short ASCII text once: texts that share a slot of its table, repeated
    // texts, long and non-ASCII ones all read as Qt reads them.
    void documentTexts()
    {
        QByteArray json = "{\"texts\": [";
        for (int i = 0; i < 3000; ++i) {
            json += "\"t" + QByteArray::number(i % 1500) + "\", ";
        }
        json += "\"\", \"\\u00fc\", \"" + QByteArray(40, 'x') + "\", \"" + QByteArray(32, 'y') + "\", \"a\\u0000b\"]}";
        Record reference;
        readRecord(reference, QJsonDocument::fromJson(json).object());
        QCOMPARE(reference.texts.size(), 3005);
        const SimdDocument document(json, SimdDocument::TextSharing::On);
        Record fast;
        readRecord(fast, document.object());
        QCOMPARE(fast.texts, reference.texts);
    }

    // Text with room past its end is read where it lies: what lies in that room (quotes and
    // escapes left from earlier text) changes nothing, for whole and for cut-off documents.
    void inPlaceText_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("object") << QByteArray("{\"a\": [1, \"x\\u00fc\", {\"b\": null}]}");
        QTest::newRow("ends in a text") << QByteArray("\"tail\"");
        QTest::newRow("ends in a number") << QByteArray("[1.5e3, 12345678901234567890");
        QTest::newRow("cut-off text") << QByteArray("{\"a\": \"open");
        QTest::newRow("cut-off escape") << QByteArray("{\"a\": \"x\\");
        QTest::newRow("cut-off literal") << QByteArray("[tru");
    }
    void inPlaceText()
    {
        QFETCH(QByteArray, json);
        QByteArray spare;
        spare.reserve(json.size() + 128);
        spare.append(json).append(QByteArray(128, '"').replace(1, 1, "\\}]0"));
        spare.truncate(json.size());
        QVERIFY(spare.capacity() - spare.size() >= 64);
        // Raw data has no room of its own, so the parser copies it.
        const SimdDocument copied(QByteArray::fromRawData(json.constData(), json.size()));
        const SimdDocument inPlace(spare);
        QCOMPARE(inPlace.isValid(), copied.isValid());
        QCOMPARE(inPlace.errorString(), copied.errorString());
        QCOMPARE(FastSource::toQJsonValue(inPlace.root()), FastSource::toQJsonValue(copied.root()));
    }

    // A record that opts in keeps the members its table does not name, as the same text from
    // both sources, and writes them back as they were read.
    void keepsUnmodelledMembers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("named members only") << QByteArray(R"({"title":"T","note":"n","sent":"s"})") << QByteArray();
        QTest::newRow("nested") << QByteArray(R"({"title":"T","b":{"z":1,"a":[true,null,{"y":"x","b":2.5}]},"a":[]})")
                                << QByteArray(R"("a":[],"b":{"a":[true,null,{"b":2.5,"y":"x"}],"z":1})");
        QTest::newRow("large integers")
            << QByteArray(R"({"big":9007199254740993,"max":9223372036854775807,"min":-9223372036854775808,)"
                          R"("id":"12345678901234567890123"})")
            << QByteArray(R"("big":9007199254740993,"id":"12345678901234567890123","max":9223372036854775807,)"
                          R"("min":-9223372036854775808)");
        QTest::newRow("numbers") << QByteArray(R"({"e":1e5,"f":3.0,"g":-1.5e-7,"h":1e300,"i":-0.0,"j":0.1})")
                                 << QByteArray(R"("e":100000,"f":3,"g":-1.5e-07,"h":1e+300,"i":0,"j":0.1)");

        QTest::newRow("unicode")
            << QByteArray("{\"u\":\"\\u00e9\\ud83d\\ude00 \xc3\xbc \xef\xbf\xbf\",\"t\\u00eftle\":1}")
            << QByteArray("\"t\xc3\xaftle\":1,\"u\":\"\xc3\xa9\xf0\x9f\x98\x80 \xc3\xbc \xef\xbf\xbf\"");
        QTest::newRow("escapes") << QByteArray("{\"e\":\"q\\\"b\\\\s\\/\\n\\t\\b\\f\\r\\u0001\\u001f\\u007f\\u0000z\"}")
                                 << QByteArray("\"e\":\"q\\\"b\\\\s/\\n\\t\\b\\f\\r\\u0001\\u001f\x7f\\u0000z\"");
        // Qt's objects hold keys by their UTF-16 code units: U+1F600 before U+FFFF.
        QTest::newRow("key order")
            << QByteArray("{\"\\uffff\":1,\"\\ud83d\\ude00\":2,\"B\":3,\"a\":4,\"\":5,\"\\ue000\":6,\"\\u0100\":7,"
                          "\"\\u00ff\":8,\"ab\\uffff\":9,\"ab\\ud83d\\ude00\":10}")
            << QByteArray("\"\":5,\"B\":3,\"a\":4,\"ab\xf0\x9f\x98\x80\":10,\"ab\xef\xbf\xbf\":9,\"\xc3\xbf\":8,\"\xc4\x80\":7,"
                          "\"\xf0\x9f\x98\x80\":2,\"\xee\x80\x80\":6,\"\xef\xbf\xbf\":1");
        QTest::newRow("repeated keys") << QByteArray(R"({"x":1,"title":"T","x":{"y":1,"y":2}})")
                                       << QByteArray(R"("x":{"y":2})");
    }
    void keepsUnmodelledMembers()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, kept);
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        QVERIFY(!object.isEmpty());
        Keeping fromQt;
        readRecord(fromQt, object);
        QCOMPARE(fromQt.unmodelled, kept);
        for (const auto sharing : {SimdDocument::TextSharing::Off, SimdDocument::TextSharing::On}) {
            const SimdDocument document(json, sharing);
            QVERIFY(document.isValid());
            Keeping fromFast;
            readRecord(fromFast, document.object());
            QCOMPARE(fromFast.unmodelled, kept);
        }

        // Written back: every member read as it was read, but the read-only one and the written-only
        // one (never read).
        const QJsonObject written = writeRecord(fromQt);
        QJsonObject expected = object;
        expected.remove("note"_L1);
        expected.remove("sent"_L1);
        QCOMPARE(compact(written), compact(expected));
    }

    // A nested record keeps the members its own table does not name, and writes them back beside
    // its fields; a nested object with nothing in it is not written.
    void keepsNestedUnmodelledMembers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("outer");
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("both levels")
            << QByteArray(R"({"title":"T","place":{"name":"Sydney","span":"1,1","z":{"a":[1]}},"x":2})")
            << QByteArray(R"("x":2)") << QByteArray(R"("span":"1,1","z":{"a":[1]})")
            << QByteArray(R"({"place":{"name":"Sydney","span":"1,1","z":{"a":[1]}},"title":"T","x":2})");
        QTest::newRow("nested members only") << QByteArray(R"({"place":{"span":"1,1"}})") << QByteArray()
                                             << QByteArray(R"("span":"1,1")")
                                             << QByteArray(R"({"place":{"span":"1,1"}})");
        QTest::newRow("no nested object") << QByteArray(R"({"title":"T","place":"Sydney"})") << QByteArray()
                                          << QByteArray() << QByteArray(R"({"title":"T"})");
    }
    void keepsNestedUnmodelledMembers()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, outer);
        QFETCH(QByteArray, inner);
        QFETCH(QByteArray, written);
        Visit fromQt;
        readRecord(fromQt, QJsonDocument::fromJson(json).object());
        const SimdDocument document(json);
        QVERIFY(document.isValid());
        Visit fromFast;
        readRecord(fromFast, document.object());
        for (const Visit *visit : {&fromQt, &fromFast}) {
            QCOMPARE(visit->unmodelled, outer);
            QCOMPARE(visit->place.unmodelled, inner);
            QCOMPARE(compact(writeRecord(*visit)), written);
        }
    }

    // Whole numbers beyond 64 bits, which a double does not hold, go back with the digits they were
    // read with, at any depth, from either source (simdjson refuses those beyond 2^64 - 1). Two
    // texts of one double stay as Qt holds them: neither takes the other's digits.
    void keptNumbersGoBackAsRead_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("beyond 64 bits") << QByteArray(R"({"big":123456789012345678901234567890,"title":"T"})")
                                        << QByteArray(R"({"big":123456789012345678901234567890,"title":"T"})");
        QTest::newRow("largest unsigned") << QByteArray(R"({"title":"T","u":18446744073709551615})")
                                          << QByteArray(R"({"title":"T","u":18446744073709551615})");
        QTest::newRow("below 64 bits") << QByteArray(R"({"n":-9223372036854775809})")
                                       << QByteArray(R"({"n":-9223372036854775809})");
        QTest::newRow("nested")
            << QByteArray(R"({"place":{"name":"P","a":[18446744073709551615,{"b":123456789012345678901234567890}]}})")
            << QByteArray(R"({"place":{"a":[18446744073709551615,{"b":123456789012345678901234567890}],"name":"P"}})");
        QTest::newRow("in a text and a key") << QByteArray(R"({"t":"123456789012345678901234567890 ","k":{"12345678901234567890":1}})")
                                             << QByteArray(R"({"k":{"12345678901234567890":1},"t":"123456789012345678901234567890 "})");
        QTest::newRow("two texts of one double") << QByteArray(R"({"a":18446744073709551615,"b":18446744073709551616})")
                                                 << QByteArray(); // as Qt's objects hold them
    }
    void keptNumbersGoBackAsRead()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, written);
        Visit fromQt;
        readRecord(fromQt, QJsonDocument::fromJson(json).object());
        keepNumberTexts(fromQt, NumberTexts(json));
        if (written.isEmpty()) {
            written = compact(QJsonDocument::fromJson(json).object());
        }
        QCOMPARE(writeJsonText(fromQt, writeRecord(fromQt)), written);

        const SimdDocument document(json);
        if (document.isValid()) {
            Visit fromFast;
            readRecord(fromFast, document.object());
            QCOMPARE(fromFast.unmodelled, fromQt.unmodelled);
            QCOMPARE(fromFast.place.unmodelled, fromQt.place.unmodelled);
            QCOMPARE(writeJsonText(fromFast, writeRecord(fromFast)), written);
        }
    }

    // A member the table names wins over a kept one, written or not; a record that does not opt in
    // writes its table alone.
    void namedMembersWin()
    {
        Keeping read;
        readRecord(read, QJsonDocument::fromJson(R"({"title":"old","sent":"old","extra":{"a":1}})").object());
        QCOMPARE(read.unmodelled, QByteArray(R"("extra":{"a":1})"));
        read.title = u"new"_s;
        QCOMPARE(compact(writeRecord(read)), QByteArray(R"({"extra":{"a":1},"title":"new"})"));

        // Kept text never gives a named member, not even one the table leaves out.
        Keeping made;
        made.unmodelled = R"("note":"n","sent":"s","title":"t","x":[1])";
        made.sent = u"mine"_s;
        QCOMPARE(compact(writeRecord(made)), QByteArray(R"({"sent":"mine","x":[1]})"));

        // Built locally: nothing kept.
        QCOMPARE(compact(writeRecord(Keeping())), QByteArray("{}"));

        Record plain;
        readRecord(plain, QJsonDocument::fromJson(R"({"text":"a","other":{"x":1}})").object());
        QVERIFY(!writeRecord(plain).contains("other"_L1));
    }

    // A reply read through the fast reader gives what Qt's reader gives: bodies simdjson refuses
    // are read by Qt's, bodies Qt's reader refuses are refused.
    void repliesReadAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("fast");
        QTest::newRow("plain") << QByteArray(R"({"v": 12, "w": [1, "x"]})") << true;
        QTest::newRow("integer beyond 64 bits") << QByteArray(R"({"v": 123456789012345678901234567890, "w": 1})")
                                                << false;
        QTest::newRow("integer below 64 bits") << QByteArray(R"({"v": "a", "w": -9223372036854775809})") << false;
        QTest::newRow("lone surrogate") << QByteArray("{\"v\": \"a\\ud800b\", \"w\": \"\\udc00\"}") << false;
        QTest::newRow("raw control characters") << QByteArray("{\"v\": \"a\x01\tb\", \"w\": \"\x1f\"}") << false;
        QTest::newRow("unknown escape") << QByteArray("{\"v\": \"a\\qb\"}") << false;
        QTest::newRow("too small for a double") << QByteArray(R"({"v": 1, "w": 1e-400})") << false;
        QTest::newRow("too small by its digits") << QByteArray("{\"w\": 0." + QByteArray(400, '0') + "1}") << false;
        QTest::newRow("zero") << QByteArray(R"({"v": 0.0, "w": -0.0})") << false;
        QTest::newRow("exponent in an integer field") << QByteArray(R"({"v": 1e5, "w": 2.0})") << true;
        QTest::newRow("1e308 in an integer field") << QByteArray(R"({"v": 1e308, "w": -1e308})") << true;
        QTest::newRow("beyond a double") << QByteArray(R"({"v": 1e400})") << false;
        QTest::newRow("a number alone") << QByteArray("5") << false;
        QTest::newRow("a text alone") << QByteArray(R"("text")") << false;
        QTest::newRow("an array") << QByteArray(R"([{"v": 1}])") << true;
        QByteArray deep;
        for (int i = 0; i < 1024; ++i) {
            deep += "{\"v\":";
        }
        deep += '1' + QByteArray(1024, '}');
        QTest::newRow("objects nested 1024 deep") << deep << false;
        QTest::newRow("truncated") << QByteArray(R"({"v": )") << false;
    }
    void repliesReadAsQtReadsThem()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, fast);
        QJsonParseError error;
        const QJsonDocument reference = QJsonDocument::fromJson(json, &error);
        const ReplyJson reply(json);
        QCOMPARE(reply.isValid(), error.error == QJsonParseError::NoError);
        QCOMPARE(reply.isObject(), reference.isObject());
        QCOMPARE(reply.errorString().isEmpty(), reply.isValid());
        QCOMPARE(reply.isFast(), fast);

        Probe qt;
        readRecord(qt, reference.object());
        const Probe read = reply.read([](auto source, const auto &object) {
            Probe probe;
            readRecordFrom<typename decltype(source)::type>(probe, object);
            return probe;
        });
        QCOMPARE(read.text, qt.text);
        QCOMPARE(read.number, qt.number);
        QCOMPARE(read.loose, qt.loose);
        QCOMPARE(read.unmodelled, qt.unmodelled);

        // The fast source alone, where simdjson takes the body, reads the same values.
        const SimdDocument document(json);
        if (document.isValid() && reference.isObject()) {
            Probe simd;
            readRecord(simd, document.object());
            QCOMPARE(simd.text, qt.text);
            QCOMPARE(simd.number, qt.number);
            QCOMPARE(simd.loose, qt.loose);
        }
    }

    void malformedDocument()
    {
        const SimdDocument document(QByteArray("{\"a\": "));
        QVERIFY(!document.isValid());
        QVERIFY(!document.errorString().isEmpty());
        QVERIFY(FastSource::isEmpty(document.object()));
        QVERIFY(FastSource::isUndefined(FastSource::member(document.object(), "a"_L1)));
    }
};

QTEST_GUILESS_MAIN(SimdjsonSourceTest)
#include "tst_simdjsonsource.moc"
