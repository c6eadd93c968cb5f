// vantrel-apidescribe: turns the published API descriptions into the API check's description file.
//
//   vantrel-apidescribe <list file> <source directory> <output file>
//
// The list (apis.txt) names each API as <api>/<version> with its mount and request path prefixes.
// Its description is <source directory>/<api>/<version>/<api>-gen.go, a generated Go source that
// holds every method's description as a JSON comment block (verb, path template, parameters,
// request schema) and every schema as a struct whose fields carry their JSON names in `json:"..."`
// tags. The output keeps only what the check needs: per API its methods (verb, path template,
// upload paths, query parameters and whether each repeats, the required ones, request schema) and
// the schemas a request can reach, each a map from member name to the member's type:
//   ""          a scalar
//   "<Name>"    an object of schema <Name>
//   "*"         anything (free-form JSON)
//   "[]<type>"  an array of <type>;  "map[string]<type>"  an object whose every member is a <type>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Api {
    QString name; // <api>/<version>
    QString mount;
    QStringList prefixes;
};

// A Go struct field with a JSON name: its name and its Go type as written.
struct GoField {
    QString json;
    QString type;
};

struct GoSource {
    QList<QJsonObject> methods;
    QHash<QString, QList<GoField>> structs;
};

void fail(const QString &message)
{
    std::fprintf(stderr, "vantrel-apidescribe: %s\n", qPrintable(message));
}

bool readList(const QString &path, QList<Api> *apis)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(u"cannot read %1"_s.arg(path));
        return false;
    }
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QStringList words = line.split(QRegularExpression(u"\\s+"_s));
        if (words.size() < 3 || words.at(0).count(u'/') != 1 || !words.at(1).startsWith(u'/')) {
            fail(u"%1:%2: expected <api>/<version> <mount> <prefix>..."_s.arg(path).arg(number));
            return false;
        }
        apis->append(Api{words.at(0), words.at(1), words.mid(2)});
    }
    return true;
}

// Reads the method comment blocks ("\t// {" to "\t// }") and the structs of a generated source.
bool readSource(const QString &path, GoSource *source)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(u"cannot read %1 (scripts/setup.sh extracts it)"_s.arg(path));
        return false;
    }
    static const QRegularExpression structStart(u"^type (\\w+) struct \\{$"_s);
    static const QRegularExpression fieldLine(u"^\\t\\w+ +(\\S+) +`json:\"([^\",]*)[^\"]*\"`$"_s);
    QByteArray block;
    bool inBlock = false;
    QString currentStruct;
    bool inStruct = false;
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        QByteArray line = file.readLine();
        if (line.endsWith('\n')) {
            line.chop(1);
        }
        if (inBlock) {
            if (!line.startsWith("\t//")) {
                fail(u"%1:%2: a description block ends without its closing brace"_s.arg(path).arg(number));
                return false;
            }
            block += line.mid(3) + '\n';
            if (line == "\t// }") {
                inBlock = false;
                QJsonParseError error;
                const QJsonDocument document = QJsonDocument::fromJson(block, &error);
                if (!document.isObject()) {
                    fail(u"%1:%2: a description block is not JSON: %3"_s.arg(path).arg(number).arg(
                        error.errorString()));
                    return false;
                }
                if (document.object().contains("httpMethod"_L1)) {
                    source->methods.append(document.object());
                }
            }
            continue;
        }
        if (line == "\t// {") {
            inBlock = true;
            block = "{\n";
            continue;
        }
        const QString text = QString::fromUtf8(line);
        if (inStruct) {
            if (text == "}"_L1) {
                inStruct = false;
                continue;
            }
            const QRegularExpressionMatch field = fieldLine.match(text);
            if (field.hasMatch() && !field.captured(2).isEmpty() && field.captured(2) != "-"_L1) {
                source->structs[currentStruct].append(GoField{field.captured(2), field.captured(1)});
            }
            continue;
        }
        const QRegularExpressionMatch start = structStart.match(text);
        if (start.hasMatch()) {
            inStruct = true;
            currentStruct = start.captured(1);
            source->structs[currentStruct]; // a schema may have no members
        }
    }
    if (inBlock || inStruct) {
        fail(u"%1: ends inside a description block or a struct"_s.arg(path));
        return false;
    }
    return true;
}

// The member type in the output's notation, and the schemas it refers to.
QString memberType(QString goType, const GoSource &source, QStringList *references)
{
    QString prefix;
    for (;;) {
        if (goType.startsWith(u'*')) {
            goType.remove(0, 1);
        } else if (goType.startsWith("[]"_L1)) {
            prefix += "[]"_L1;
            goType.remove(0, 2);
        } else if (goType.startsWith("map[string]"_L1)) {
            prefix += "map[string]"_L1;
            goType.remove(0, 11);
        } else {
            break;
        }
    }
    static const QSet<QString> scalars{u"string"_s, u"bool"_s, u"int64"_s, u"uint64"_s, u"int"_s,
                                       u"float64"_s};
    if (scalars.contains(goType)) {
        return prefix;
    }
    if (source.structs.contains(goType)) {
        references->append(goType);
        return prefix + goType;
    }
    return prefix + u'*'; // googleapi.RawMessage, interface{}: free-form
}

QJsonObject describeMethod(const QJsonObject &method)
{
    QJsonObject query;
    QJsonArray required;
    const QJsonObject parameters = method.value("parameters"_L1).toObject();
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        const QJsonObject parameter = it.value().toObject();
        if (parameter.value("location"_L1).toString() != "query"_L1) {
            continue;
        }
        query.insert(it.key(), parameter.value("repeated"_L1).toBool());
        if (parameter.value("required"_L1).toBool()) {
            required.append(it.key());
        }
    }
    QJsonArray upload;
    const QJsonObject protocols = method.value("mediaUpload"_L1).toObject().value("protocols"_L1).toObject();
    for (const auto &protocol : {"simple"_L1, "resumable"_L1}) {
        const QString path = protocols.value(protocol).toObject().value("path"_L1).toString();
        if (!path.isEmpty()) {
            upload.append(path);
        }
    }
    const QString flatPath = method.value("flatPath"_L1).toString();
    QJsonObject out{
        {u"id"_s, method.value("id"_L1)},
        {u"verb"_s, method.value("httpMethod"_L1)},
        {u"path"_s, flatPath.isEmpty() ? method.value("path"_L1).toString() : flatPath},
        {u"query"_s, query},
    };
    if (!required.isEmpty()) {
        out.insert(u"required"_s, required);
    }
    if (!upload.isEmpty()) {
        out.insert(u"upload"_s, upload);
    }
    const QString request = method.value("request"_L1).toObject().value("$ref"_L1).toString();
    if (!request.isEmpty()) {
        out.insert(u"request"_s, request);
    }
    return out;
}

bool describe(const Api &api, const QString &root, QJsonObject *out)
{
    const QString name = api.name.section(u'/', 0, 0);
    GoSource source;
    if (!readSource(root + u'/' + api.name + u'/' + name + u"-gen.go"_s, &source)) {
        return false;
    }
    if (source.methods.isEmpty()) {
        fail(u"%1: no method descriptions found"_s.arg(api.name));
        return false;
    }
    QJsonArray methods;
    QStringList pending;
    for (const QJsonObject &method : std::as_const(source.methods)) {
        const QJsonObject described = describeMethod(method);
        const QString request = described.value("request"_L1).toString();
        if (!request.isEmpty()) {
            if (!source.structs.contains(request)) {
                fail(u"%1: %2 takes the schema %3, which the source does not define"_s.arg(
                    api.name, described.value("id"_L1).toString(), request));
                return false;
            }
            pending.append(request);
        }
        methods.append(described);
    }
    QJsonObject schemas;
    while (!pending.isEmpty()) {
        const QString schema = pending.takeFirst();
        if (schemas.contains(schema)) {
            continue;
        }
        QJsonObject members;
        for (const GoField &field : source.structs.value(schema)) {
            members.insert(field.json, memberType(field.type, source, &pending));
        }
        schemas.insert(schema, members);
    }
    *out = QJsonObject{
        {u"name"_s, api.name},
        {u"mount"_s, api.mount},
        {u"prefixes"_s, QJsonArray::fromStringList(api.prefixes)},
        {u"methods"_s, methods},
        {u"schemas"_s, schemas},
    };
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        fail(u"usage: vantrel-apidescribe <list file> <source directory> <output file>"_s);
        return 2;
    }
    QList<Api> apis;
    if (!readList(arguments.at(1), &apis)) {
        return 1;
    }
    QJsonArray described;
    for (const Api &api : std::as_const(apis)) {
        QJsonObject one;
        if (!describe(api, arguments.at(2), &one)) {
            return 1;
        }
        described.append(one);
    }
    QSaveFile output(arguments.at(3));
    if (!output.open(QIODevice::WriteOnly)
        || output.write(QJsonDocument(QJsonObject{{u"apis"_s, described}}).toJson(QJsonDocument::Compact)) < 0
        || !output.commit()) {
        fail(u"cannot write %1"_s.arg(arguments.at(3)));
        return 1;
    }
    return 0;
}
