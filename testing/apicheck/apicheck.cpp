/*
 * Checks recorded HTTP requests against API descriptions read from a JSON file. Checker::load
 * turns each described API into prefixes, methods (path templates compiled to per-segment regular
 * expressions, declared and required query items, a request schema name) and schemas.
 * Checker::check sends a request to the fixed OAuth endpoint rules when its path is one of theirs,
 * to a "left out" verdict for undescribed services, or else to the API with the longest matching
 * prefix. checkApi then picks the method, checks the query, and hands the body to checkBody and
 * checkJson. readRecords and parseRecord supply the requests from JSON-lines files.
 */
#include "apicheck.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelApiCheck;

namespace {

// Query items every Google API takes on every method (the descriptions' global parameters).
const QSet<QString> &globalQueryItems()
{
    // A function-local static, built once on first call. These names pass the declaration check on
    // any method, but a second copy is still reported unless the matched method declares that name
    // as repeated.
    static const QSet<QString> items{
        u"$.xgafv"_s,
        u"access_token"_s,
        u"alt"_s,
        u"callback"_s,
        u"fields"_s,
        u"key"_s,
        u"oauth_token"_s,
        u"prettyPrint"_s,
        u"quotaUser"_s,
        u"upload_protocol"_s,
        u"uploadType"_s,
        u"userIp"_s,
    };
    return items;
}

// Query items the libraries send beyond a method's description, kept because the service is known
// to accept them. Each may come more than once.
struct AcceptedItem {
    // Compared with Method::id of the matched method, not with the path.
    QLatin1StringView method;
    QLatin1StringView item;
    // When true, the entry counts only if the request matched one of the method's upload
    // templates, not its plain path.
    bool uploadPathOnly;
    QLatin1StringView reason;
};
constexpr QLatin1StringView resumableSession =
    "the session URI of a resumable upload, which the service itself hands out, carries it"_L1;
// checkApi scans this table in full for each query item that the matched method does not declare
// and that is not global.
const AcceptedItem acceptedItems[] = {
    {"drive.files.insert"_L1, "upload_id"_L1, true, resumableSession},
    {"drive.files.update"_L1, "upload_id"_L1, true, resumableSession},
    {"calendar.events.list"_L1, "eventTypes"_L1, false,
     "the service documents it (repeated: default, focusTime, outOfOffice, ...) in its events.list "
     "reference; the description in golang-google-api-dev 0.61.0 predates it"_L1},
};

// The OAuth 2.0 endpoints. No published description covers them, so they are described here
// from their standards: the authorization endpoint (RFC 6749 section 4.1.1, with the PKCE items
// of RFC 7636 section 4.3 and the login hint of OpenID Connect Core section 3.1.2.1, which the
// accounts host documents) and the token endpoint's authorization-code and refresh-token grants
// (RFC 6749 sections 4.1.3 and 6, the client authenticating with its secret in the form as section
// 2.3.1 allows, and the code verifier of RFC 7636 section 4.5).
struct Grant {
    // Compared with the form's grant_type value; an absent grant_type reads as an empty string and
    // matches no entry.
    QLatin1StringView type;
    // Each must appear exactly once in the form; optional members may appear at most once, and any
    // other member is reported.
    QList<QLatin1StringView> required;
    QList<QLatin1StringView> optional;
};

// The path is compared with the request path for exact equality, not as a prefix, and the verb
// must match before anything else is checked.
struct OAuthEndpoint {
    QLatin1StringView verb;
    QLatin1StringView path;
    QLatin1StringView name;
    QList<QLatin1StringView> requiredQuery;
    QList<QLatin1StringView> query;
    // With no grants, any positive bodySize is reported; with grants, the body must be a form
    // whose grant_type selects one of them.
    QList<Grant> grants; // empty: takes no body
};

const QList<OAuthEndpoint> &oauthEndpoints()
{
    // The authorization endpoint takes no body and needs two query items; the token endpoint needs
    // no query item but requires a form body.
    static const QList<OAuthEndpoint> endpoints{
        {"GET"_L1, "/o/oauth2/auth"_L1, "authorization endpoint"_L1, {"response_type"_L1, "client_id"_L1}, {"redirect_uri"_L1, "scope"_L1, "state"_L1, "code_challenge"_L1, "code_challenge_method"_L1, "login_hint"_L1}, {}},
        // The job dispatch puts "prettyPrint" (and "fields" when the job has a field list) on every
        // request; the token endpoint ignores query items it does not know (RFC 6749 section 3.2).
        {"POST"_L1, "/o/oauth2/token"_L1, "token endpoint"_L1, {}, {"prettyPrint"_L1, "fields"_L1}, {{"authorization_code"_L1, {"grant_type"_L1, "code"_L1, "redirect_uri"_L1, "client_id"_L1}, {"client_secret"_L1, "code_verifier"_L1}}, {"refresh_token"_L1, {"grant_type"_L1, "refresh_token"_L1, "client_id"_L1}, {"client_secret"_L1, "scope"_L1}}}},
    };
    return endpoints;
}

// Paths of services that publish no description: known, and left out.
struct Undescribed {
    QLatin1StringView prefix;
    QLatin1StringView reason;
};
// Checked with startsWith after the OAuth paths but before the API prefixes, so a matching path
// gives LeftOut even if some API prefix would also match it.
const Undescribed undescribed[] = {
    {"/latitude/v1/"_L1, "the Latitude API was retired; no description of it is published"_L1},
    {"/maps/api/staticmap"_L1, "the static-maps image service publishes no API description"_L1},
};

using Items = QList<std::pair<QString, QString>>;

// Splits "a=1&b=2" into decoded items; a form body reads "+" as a space.
Items splitItems(const QByteArray &text, bool form)
{
    // Example: "a=1&&b&c=x%20y" gives (a,"1"), (b,""), (c,"x y"). Empty parts are skipped, a part
    // without "=" gets an empty value, and items keep their order and duplicates so callers can
    // report repeats.
    Items items;
    for (QByteArray part : text.split('&')) {
        if (part.isEmpty()) {
            continue;
        }
        // The plus sign is replaced before percent-decoding, so in a form "%2B" still decodes to a
        // literal plus.
        if (form) {
            part.replace('+', ' ');
        }
        const qsizetype equals = part.indexOf('=');
        const QByteArray key = equals < 0 ? part : part.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1);
        items.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
    }
    return items;
}

QByteArray mediaType(const QByteArray &contentType)
{
    // Example: "Application/JSON; charset=utf-8" gives "application/json"; an empty Content-Type
    // gives an empty result.
    return contentType.split(';').first().trimmed().toLower();
}

bool isJson(const QByteArray &contentType)
{
    const QByteArray type = mediaType(contentType);
    // Also accepts any structured type ending in "+json", so such bodies are parsed as JSON too.
    return type == "application/json" || type.endsWith("+json");
}

// The value of parameter @p name of a Content-Type ("boundary"), unquoted.
QByteArray typeParameter(const QByteArray &contentType, const QByteArray &name)
{
    // Example: for "multipart/related; boundary=\"abc\"" and name "boundary" this gives abc. The
    // search starts after the media type, the name is compared after lowercasing (so callers pass
    // it in lowercase), and an absent parameter gives an empty result.
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        const qsizetype equals = part.indexOf('=');
        if (equals > 0 && part.left(equals).trimmed().toLower() == name) {
            QByteArray value = part.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
                value = value.mid(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

// The first part of a multipart body: its Content-Type and its bytes. False when there is none.
bool firstPart(const QByteArray &body, const QByteArray &boundary, QByteArray *contentType, QByteArray *part)
{
    // An empty boundary would make the delimiter just "--", which could match anywhere in the
    // body.
    if (boundary.isEmpty()) {
        return false;
    }
    const QByteArray delimiter = "--" + boundary;
    qsizetype start = body.indexOf(delimiter);
    if (start < 0) {
        return false;
    }
    // Skips the rest of the delimiter line, including any carriage return, so the headers start on
    // the next line.
    start = body.indexOf('\n', start);
    if (start < 0) {
        return false;
    }
    ++start;
    // Headers up to an empty line.
    contentType->clear();
    for (;;) {
        const qsizetype end = body.indexOf('\n', start);
        if (end < 0) {
            return false;
        }
        // Trimming removes the carriage return of CRLF lines, so a CRLF blank line also ends the
        // headers.
        const QByteArray line = body.mid(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty()) {
            break;
        }
        const qsizetype colon = line.indexOf(':');
        // Header names are compared case-insensitively; if Content-Type appears more than once,
        // the last one wins.
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-type") {
            *contentType = line.mid(colon + 1).trimmed();
        }
    }
    // The part runs up to the next delimiter; without one, no part is returned.
    qsizetype end = body.indexOf(delimiter, start);
    if (end < 0) {
        return false;
    }
    // The line end before the delimiter belongs to it.
    if (end > start && body.at(end - 1) == '\n') {
        --end;
        if (end > start && body.at(end - 1) == '\r') {
            --end;
        }
    }
    *part = body.mid(start, end - start);
    return true;
}

// One segment of a path template: a literal, a variable, or a mix ("{peopleId}:updateContact").
struct Segment {
    // Set only when the whole segment text is a "{+name}" variable; matchFrom then ignores the
    // regular expression and lets the segment take one or more path segments.
    bool spans = false; // "{+name}" alone: one or more segments
    // Anchored at both ends; each variable becomes "(.+)", so a variable needs at least one
    // character and can hold any character.
    QRegularExpression match;
    int literal = 0; // literal characters, to prefer the most specific template
};

struct Template {
    QList<Segment> segments;
    // The sum of the segments' literal counts; checkApi prefers the matching template with the
    // largest one.
    int literal = 0;
};

// Example: "/people/{peopleId}:updateContact" gives three segments: an empty one (pattern "^$",
// which matches the empty first segment of a request path starting with "/"), "^people$" with 6
// literal characters, and "^(.+)\:updateContact$" with 14, for a total of 20.
Template compileTemplate(const QString &path)
{
    // Group 1 captures the "+" that marks a variable able to span several segments.
    static const QRegularExpression variable(u"\\{(\\+?)[^}]*\\}"_s);
    Template compiled;
    for (const QString &text : path.split(u'/')) {
        Segment segment;
        QString pattern = u"^"_s;
        qsizetype at = 0;
        auto it = variable.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString literal = text.mid(at, m.capturedStart() - at);
            pattern += QRegularExpression::escape(literal) + u"(.+)"_s;
            segment.literal += int(literal.size());
            if (!m.captured(1).isEmpty() && m.capturedLength() == text.size()) {
                segment.spans = true;
            }
            at = m.capturedEnd();
        }
        const QString tail = text.mid(at);
        pattern += QRegularExpression::escape(tail) + u'$';
        segment.literal += int(tail.size());
        segment.match = QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
        compiled.literal += segment.literal;
        compiled.segments.append(segment);
    }
    return compiled;
}

// Matches template segments from index t against path segments from index s by recursive
// backtracking. It succeeds only when both run out together. A spanning segment first tries the
// shortest run and grows it. Example: "/v1/{+name}" against "/v1/a/b" ends with the span taking
// "a" and "b".
bool matchFrom(const Template &compiled, qsizetype t, const QStringList &segments, qsizetype s)
{
    if (t == compiled.segments.size()) {
        return s == segments.size();
    }
    const Segment &segment = compiled.segments.at(t);
    if (segment.spans) {
        for (qsizetype end = s + 1; end <= segments.size(); ++end) {
            // A span never includes an empty segment (from "//" or a trailing "/"), and every
            // longer run would include it too, so the search stops here.
            if (segments.at(end - 1).isEmpty()) {
                return false;
            }
            if (matchFrom(compiled, t + 1, segments, end)) {
                return true;
            }
        }
        return false;
    }
    return s < segments.size() && segment.match.match(segments.at(s)).hasMatch()
        && matchFrom(compiled, t + 1, segments, s + 1);
}

// templates[0] is the mount plus the method path; later entries are the upload paths, used as
// given. query maps each declared item to whether it may repeat; request names the body schema,
// and when it is empty no body member is allowed.
struct Method {
    QString id;
    QByteArray verb;
    QList<std::pair<Template, bool>> templates; // bool: an upload path
    QHash<QString, bool> query;                 // name -> repeated
    QStringList required;
    QString request;
};

struct Api {
    QString name;
    QStringList prefixes;
    QList<Method> methods;
    // The member types form a small grammar read by checkJson: "", "*", a "[]" prefix, a
    // "map[string]" prefix, or the name of another schema.
    QHash<QString, QHash<QString, QString>> schemas; // schema -> member -> type
};

// A verdict with one problem; an empty api field marks a path that no known API claims, which
// check(Record) relies on.
Verdict violation(const QString &api, const QString &method, const QString &problem)
{
    Verdict verdict;
    verdict.kind = Verdict::Kind::Violates;
    verdict.api = api;
    verdict.method = method;
    verdict.problems.append(problem);
    return verdict;
}

// The kind is derived only from the problems list, so the checks just append problems and call
// this last; repeated identical problems collapse into one.
void finish(Verdict *verdict)
{
    verdict->problems.removeDuplicates();
    verdict->kind = verdict->problems.isEmpty() ? Verdict::Kind::Conforms : Verdict::Kind::Violates;
}

} // namespace

namespace VantrelApiCheck {

class CheckerPrivate
{
public:
    Verdict checkOAuth(const OAuthEndpoint &endpoint, const Request &request) const;
    Verdict checkApi(const Api &api, const Request &request) const;
    void checkBody(const Api &api, const Method *method, bool upload, const Items &query, const Request &request,
                   QStringList *problems) const;
    void checkJson(const Api &api, const QJsonValue &value, const QString &type, const QString &where,
                   const QString &schemaName, QStringList *problems) const;

    // Filled by load(), which replaces it as a whole, and read by check().
    QList<Api> apis;
};

} // namespace VantrelApiCheck

// Example: test "T", function "f", tag "x" gives "T::f(x)". The tag is shown only when a function
// is named.
QString Record::source() const
{
    QString text = test.isEmpty() ? u"(unknown program)"_s : test;
    if (!function.isEmpty()) {
        text += u"::"_s + function;
        if (!tag.isEmpty()) {
            text += u'(' + tag + u')';
        }
    }
    return text;
}

Checker::Checker()
    : d_ptr(std::make_unique<CheckerPrivate>())
{
}

Checker::~Checker() = default;

bool Checker::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"cannot read %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    // Any parse or content error of the text is reported by load(), through the same error string.
    return load(file.readAll(), error);
}

bool Checker::load(const QByteArray &description, QString *error)
{
    // The loaded APIs are cleared only after the text parses as a JSON object.
    Q_D(Checker);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(description, &parseError);
    if (!document.isObject()) {
        *error = u"the description file is not JSON: %1"_s.arg(parseError.errorString());
        return false;
    }
    d->apis.clear();
    const QJsonArray apis = document.object().value("apis"_L1).toArray();
    for (const QJsonValue &apiValue : apis) {
        const QJsonObject object = apiValue.toObject();
        Api api;
        api.name = object.value("name"_L1).toString();
        const QString mount = object.value("mount"_L1).toString();
        for (const QJsonValue &prefix : object.value("prefixes"_L1).toArray()) {
            api.prefixes.append(prefix.toString());
        }
        for (const QJsonValue &methodValue : object.value("methods"_L1).toArray()) {
            const QJsonObject m = methodValue.toObject();
            Method method;
            method.id = m.value("id"_L1).toString();
            method.verb = m.value("verb"_L1).toString().toLatin1();
            // The mount is put in front of the method path only; upload paths are compiled without
            // it.
            method.templates.append({compileTemplate(mount + m.value("path"_L1).toString()), false});
            for (const QJsonValue &upload : m.value("upload"_L1).toArray()) {
                method.templates.append({compileTemplate(upload.toString()), true});
            }
            const QJsonObject query = m.value("query"_L1).toObject();
            for (auto it = query.begin(); it != query.end(); ++it) {
                // The boolean is whether the item may appear more than once.
                method.query.insert(it.key(), it.value().toBool());
            }
            for (const QJsonValue &required : m.value("required"_L1).toArray()) {
                method.required.append(required.toString());
            }
            method.request = m.value("request"_L1).toString();
            api.methods.append(method);
        }
        const QJsonObject schemas = object.value("schemas"_L1).toObject();
        for (auto it = schemas.begin(); it != schemas.end(); ++it) {
            QHash<QString, QString> members;
            const QJsonObject memberObject = it.value().toObject();
            for (auto member = memberObject.begin(); member != memberObject.end(); ++member) {
                members.insert(member.key(), member.value().toString());
            }
            api.schemas.insert(it.key(), members);
        }
        // Checked after the API is fully read; one incomplete API discards every API loaded so far
        // and fails the load.
        if (api.name.isEmpty() || api.prefixes.isEmpty() || api.methods.isEmpty()) {
            *error = u"the description file has an API without name, prefixes or methods"_s;
            d->apis.clear();
            return false;
        }
        d->apis.append(api);
    }
    if (d->apis.isEmpty()) {
        *error = u"the description file describes no API"_s;
        return false;
    }
    return true;
}

// Names come in the order of the description file.
QStringList Checker::apis() const
{
    Q_D(const Checker);
    QStringList names;
    for (const Api &api : d->apis) {
        names.append(api.name);
    }
    return names;
}

Verdict Checker::check(const Record &record) const
{
    // A record marked as off the API is left out without checking its request.
    if (!record.offApi.isEmpty()) {
        Verdict verdict;
        verdict.kind = Verdict::Kind::LeftOut;
        verdict.reason = record.offApi;
        return verdict;
    }
    Verdict verdict = check(record.request);
    // Only a path that no API claims gives a Violates verdict with an empty api, and a record
    // listing made-up paths turns that verdict into LeftOut with its own reason.
    if (verdict.kind == Verdict::Kind::Violates && verdict.api.isEmpty() && !record.madeUpPaths.isEmpty()) {
        verdict.kind = Verdict::Kind::LeftOut;
        verdict.problems.clear();
        verdict.reason = record.madeUpPaths;
    }
    return verdict;
}

// The order is exact OAuth paths first, then undescribed prefixes, then the API with the longest
// matching prefix. Example: for path "/a/b/c", prefix "/a/b/" beats "/a/". Equal lengths keep the
// earlier API, because the comparison is strict.
Verdict Checker::check(const Request &request) const
{
    Q_D(const Checker);
    const QString path = QString::fromLatin1(request.path);
    for (const OAuthEndpoint &endpoint : oauthEndpoints()) {
        if (path == endpoint.path) {
            return d->checkOAuth(endpoint, request);
        }
    }
    for (const Undescribed &service : undescribed) {
        if (path.startsWith(service.prefix)) {
            Verdict verdict;
            verdict.kind = Verdict::Kind::LeftOut;
            verdict.reason = service.reason;
            return verdict;
        }
    }
    const Api *best = nullptr;
    qsizetype bestLength = 0;
    for (const Api &api : d->apis) {
        for (const QString &prefix : api.prefixes) {
            if (path.startsWith(prefix) && prefix.size() > bestLength) {
                best = &api;
                bestLength = prefix.size();
            }
        }
    }
    if (!best) {
        return violation({}, {}, u"the path belongs to no API the check knows"_s);
    }
    return d->checkApi(*best, request);
}

// A wrong verb ends the check at once. The query items and the form members are then checked the
// same way: unknown names are reported each time they appear, and known names are reported when
// repeated. Required names that were never seen are listed last.
Verdict CheckerPrivate::checkOAuth(const OAuthEndpoint &endpoint, const Request &request) const
{
    Verdict verdict;
    verdict.api = u"OAuth 2.0"_s;
    verdict.method = endpoint.name;
    if (QLatin1StringView(request.method) != endpoint.verb) {
        verdict.problems.append(u"the %1 takes %2, not %3"_s.arg(endpoint.name, endpoint.verb,
                                                                 QString::fromLatin1(request.method)));
        finish(&verdict);
        return verdict;
    }
    QSet<QString> seen;
    // A query item repeated under an unknown name is reported once per copy as unknown, not as
    // repeated.
    for (const auto &[key, value] : splitItems(request.query, false)) {
        if (!endpoint.query.contains(key) && !endpoint.requiredQuery.contains(key)) {
            verdict.problems.append(u"query item \"%1\" is not one the %2 takes"_s.arg(key, endpoint.name));
        } else if (seen.contains(key)) {
            verdict.problems.append(u"query item \"%1\" is given more than once"_s.arg(key));
        }
        seen.insert(key);
    }
    for (const QLatin1StringView required : endpoint.requiredQuery) {
        if (!seen.contains(required)) {
            verdict.problems.append(u"the required query item \"%1\" is missing"_s.arg(required));
        }
    }
    if (endpoint.grants.isEmpty()) {
        if (request.bodySize > 0) {
            verdict.problems.append(u"the %1 takes no body"_s.arg(endpoint.name));
        }
        finish(&verdict);
        return verdict;
    }
    // Only the media type is compared, so parameters such as a charset do not matter.
    if (mediaType(request.contentType) != "application/x-www-form-urlencoded") {
        verdict.problems.append(u"the body must be a form (application/x-www-form-urlencoded), not \"%1\""_s.arg(
            QString::fromLatin1(request.contentType)));
        finish(&verdict);
        return verdict;
    }
    const Items form = splitItems(request.body, true);
    QString grantType;
    for (const auto &[key, value] : form) {
        // If grant_type appears more than once, the last value picks the grant, and the copies are
        // then reported as repeated in the member loop.
        if (key == "grant_type"_L1) {
            grantType = value;
        }
    }
    const auto grant = std::find_if(endpoint.grants.cbegin(), endpoint.grants.cend(),
                                    [&](const Grant &g) { return g.type == grantType; });
    if (grant == endpoint.grants.cend()) {
        verdict.problems.append(u"the form's grant_type \"%1\" is not a grant the %2 is used for"_s.arg(
            grantType, endpoint.name));
        finish(&verdict);
        return verdict;
    }
    // The query names are forgotten here so that the form members are counted on their own.
    seen.clear();
    for (const auto &[key, value] : form) {
        if (!grant->required.contains(key) && !grant->optional.contains(key)) {
            verdict.problems.append(u"form member \"%1\" is not in the %2 grant's request"_s.arg(key, grantType));
        } else if (seen.contains(key)) {
            verdict.problems.append(u"form member \"%1\" is given more than once"_s.arg(key));
        }
        seen.insert(key);
    }
    for (const QLatin1StringView required : grant->required) {
        if (!seen.contains(required)) {
            verdict.problems.append(
                u"the %1 grant's required form member \"%2\" is missing"_s.arg(grantType, required));
        }
    }
    finish(&verdict);
    return verdict;
}

Verdict CheckerPrivate::checkApi(const Api &api, const Request &request) const
{
    QStringList segments;
    // Each segment is decoded after splitting on "/", so an encoded slash (%2F) stays inside one
    // segment, as the templates expect.
    for (const QByteArray &segment : request.path.split('/')) {
        segments.append(QUrl::fromPercentEncoding(segment));
    }
    const Method *best = nullptr;
    bool bestIsUpload = false;
    int bestLiteral = -1;
    QStringList otherVerbs;
    // The chunks of a resumable upload go with PUT to the session URI the service handed out for
    // the method that opened it, whatever that method's own verb (the upload protocol's rule; the
    // descriptions list the opening verb only).
    const Items sessionQuery = splitItems(request.query, false);
    // Only a PUT that carries upload_id counts as a session chunk, and then only upload templates
    // ignore the verb; the plain method path still needs its own verb.
    const bool sessionChunk = request.method == "PUT"
        && std::any_of(sessionQuery.cbegin(), sessionQuery.cend(), [](const auto &item) { return item.first == "upload_id"_L1; });
    for (const Method &method : api.methods) {
        for (const auto &[compiled, upload] : method.templates) {
            if (!matchFrom(compiled, 0, segments, 0)) {
                continue;
            }
            // A path that matches with another verb is remembered, so the error can name the verbs
            // that the path does take.
            if (method.verb != request.method && !(sessionChunk && upload)) {
                otherVerbs.append(QString::fromLatin1(method.verb));
                continue;
            }
            // The most literal characters win, and ties keep the first template found. Example:
            // "/v1/items/abc:run" matches "/v1/items/{id}" (7 literals) and "/v1/items/{id}:run"
            // (11 literals), so the second is chosen.
            if (compiled.literal > bestLiteral) {
                best = &method;
                bestIsUpload = upload;
                bestLiteral = compiled.literal;
            }
        }
    }
    if (!best) {
        if (otherVerbs.isEmpty()) {
            return violation(api.name, {}, u"no method of %1 has this path"_s.arg(api.name));
        }
        otherVerbs.removeDuplicates();
        otherVerbs.sort();
        // The other verbs are deduplicated and sorted so the message is the same whatever the
        // method order.
        return violation(api.name, {}, u"no method of %1 takes %2 on this path (%3 do)"_s.arg(api.name, QString::fromLatin1(request.method), otherVerbs.join(u", "_s)));
    }
    Verdict verdict;
    verdict.api = api.name;
    verdict.method = best->id;
    const Items query = splitItems(request.query, false);
    QSet<QString> seen;
    for (const auto &[key, value] : query) {
        const bool declared = best->query.contains(key);
        if (!declared && !globalQueryItems().contains(key)) {
            // An entry limited to upload paths applies only when the chosen template was an upload
            // template.
            const auto acceptedHere = [&, &name = key](const AcceptedItem &a) {
                return (bestIsUpload || !a.uploadPathOnly) && a.method == best->id && a.item == name;
            };
            const bool accepted = std::any_of(std::begin(acceptedItems), std::end(acceptedItems), acceptedHere);
            if (!accepted) {
                verdict.problems.append(u"query item \"%1\" is not declared by %2"_s.arg(key, best->id));
            }
        } else if (seen.contains(key) && !(declared && best->query.value(key))) {
            verdict.problems.append(u"query item \"%1\" is given more than once"_s.arg(key));
        }
        seen.insert(key);
    }
    for (const QString &required : best->required) {
        if (!seen.contains(required)) {
            verdict.problems.append(u"the required query item \"%1\" of %2 is missing"_s.arg(required, best->id));
        }
    }
    // The body is checked even when the query has problems, so one verdict collects both.
    checkBody(api, best, bestIsUpload, query, request, &verdict.problems);
    finish(&verdict);
    return verdict;
}

void CheckerPrivate::checkBody(const Api &api, const Method *method, bool upload, const Items &query,
                               const Request &request, QStringList *problems) const
{
    // A request counts as bodyless only when both the recorded size and the recorded bytes are
    // empty.
    if (request.bodySize == 0 && request.body.isEmpty()) {
        return;
    }
    QString uploadType;
    bool session = false;
    // When uploadType appears more than once, the last value is used.
    for (const auto &[key, value] : query) {
        if (key == "uploadType"_L1) {
            uploadType = value;
        } else if (key == "upload_id"_L1) {
            session = true;
        }
    }
    QByteArray contentType = request.contentType;
    QByteArray json = request.body;
    // On an upload template, a multipart body is judged by its first part, which must be JSON. A
    // resumable body without upload_id is judged as a whole, like a plain body. Any other upload
    // type, and every session chunk, carries file content that is not checked.
    if (upload) {
        if (uploadType == "multipart"_L1) {
            if (!request.bodyRecorded
                || !firstPart(request.body, typeParameter(request.contentType, "boundary"), &contentType, &json)) {
                problems->append(u"the multipart upload's body has no readable first part"_s);
                return;
            }
            if (!isJson(contentType)) {
                problems->append(u"the multipart upload's first part is \"%1\", not the JSON metadata"_s.arg(
                    QString::fromLatin1(contentType)));
                return;
            }
        } else if (uploadType != "resumable"_L1 || session) {
            return; // the file's content
        }
    }
    // A record without a "body" key has bodyRecorded false, so only its size is known, and it is
    // reported here.
    if (!request.bodyRecorded || !isJson(contentType)) {
        problems->append(u"the body is \"%1\", not the JSON that %2 reads"_s.arg(QString::fromLatin1(contentType),
                                                                                 method->id));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        problems->append(u"the body is not valid JSON: %1"_s.arg(error.errorString()));
        return;
    }
    if (!document.isObject()) {
        problems->append(u"the body is not a JSON object"_s);
        return;
    }
    // A method without a request schema has each top-level member of a JSON body reported.
    if (method->request.isEmpty()) {
        const QStringList keys = document.object().keys();
        for (const QString &key : keys) {
            problems->append(u"body member \"%1\" is sent to %2, which takes no request body"_s.arg(key, method->id));
        }
        return;
    }
    // The top level starts with an empty member path; the schema name stays fixed for the messages
    // at every depth.
    checkJson(api, document.object(), method->request, {}, method->request, problems);
}

// Walks the value against the type grammar. Nulls and the types "" and "*" pass. A value whose
// shape differs from its array or map type, and any scalar, is not reported. Only members missing
// from an object's schema, or a schema absent from the description, are problems.
void CheckerPrivate::checkJson(const Api &api, const QJsonValue &value, const QString &type, const QString &where,
                               const QString &schemaName, QStringList *problems) const
{
    if (type.isEmpty() || type == "*"_L1 || value.isNull()) {
        return;
    }
    if (type.startsWith("[]"_L1)) {
        if (value.isArray()) {
            const QJsonArray array = value.toArray();
            for (const QJsonValue &element : array) {
                checkJson(api, element, type.mid(2), where + u"[]"_s, schemaName, problems);
            }
        }
        return;
    }
    if (type.startsWith("map[string]"_L1)) {
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                // 11 is the length of "map[string]"; the rest of the string is the type of each
                // value.
                checkJson(api, it.value(), type.mid(11), where + u"{}"_s, schemaName, problems);
            }
        }
        return;
    }
    if (!value.isObject()) {
        return;
    }
    const auto schema = api.schemas.constFind(type);
    if (schema == api.schemas.cend()) {
        problems->append(u"the description file lacks the schema %1"_s.arg(type));
        return;
    }
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Example: member "x" of an element of the array member "items" gives the path
        // "items[].x". For a nested object, the message also names the schema that lacks the
        // member.
        const QString member = where.isEmpty() ? it.key() : where + u'.' + it.key();
        const auto memberType = schema->constFind(it.key());
        if (memberType == schema->cend()) {
            QString problem = u"body member \"%1\" is not in the request schema %2"_s.arg(member, schemaName);
            if (!where.isEmpty()) {
                problem += u" (%1 has no \"%2\")"_s.arg(type, it.key());
            }
            problems->append(problem);
            continue;
        }
        checkJson(api, it.value(), *memberType, member, schemaName, problems);
    }
}

bool VantrelApiCheck::parseRecord(const QByteArray &line, Record *record)
{
    // Each line is one JSON object; a line is refused unless both method and path are strings.
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject()) {
        return false;
    }
    const QJsonObject o = document.object();
    if (!o.value("method"_L1).isString() || !o.value("path"_L1).isString()) {
        return false;
    }
    *record = Record();
    record->test = o.value("test"_L1).toString();
    record->function = o.value("function"_L1).toString();
    record->tag = o.value("tag"_L1).toString();
    record->offApi = o.value("offApi"_L1).toString();
    record->madeUpPaths = o.value("madeUpPaths"_L1).toString();
    Request &request = record->request;
    request.method = o.value("method"_L1).toString().toLatin1();
    request.path = o.value("path"_L1).toString().toLatin1();
    request.query = o.value("query"_L1).toString().toLatin1();
    request.contentType = o.value("contentType"_L1).toString().toLatin1();
    request.bodySize = o.value("bodySize"_L1).toInteger();
    // Presence of the key decides bodyRecorded, so an empty recorded body still counts as
    // recorded. A missing bodySize reads as zero.
    request.bodyRecorded = o.contains("body"_L1);
    request.body = QByteArray::fromBase64(o.value("body"_L1).toString().toLatin1());
    return true;
}

// Reads every "*.jsonl" file in name order and returns all the records that parse. Each unreadable
// file and each line that is not a record adds an error, and line numbers start at 1 within each
// file.
QList<Record> VantrelApiCheck::readRecords(const QString &directory, QStringList *errors)
{
    QList<Record> records;
    const QDir dir(directory);
    if (!dir.exists()) {
        errors->append(u"the record folder %1 does not exist: no request was recorded (is VANTREL_API_RECORD_DIR "
                       "set for the tests?), so there is nothing to check"_s.arg(directory));
        return records;
    }
    const QStringList files = dir.entryList({u"*.jsonl"_s}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            errors->append(u"%1: cannot be read: %2"_s.arg(file.fileName(), file.errorString()));
            continue;
        }
        const QByteArray content = file.readAll();
        qsizetype start = 0;
        int number = 0;
        while (start < content.size()) {
            const qsizetype end = content.indexOf('\n', start);
            // A final line without its newline is skipped rather than reported, since the file may
            // still be growing.
            if (end < 0) {
                break; // still being written
            }
            ++number;
            Record record;
            // An empty line is counted and reported, because it is not a JSON object.
            if (parseRecord(content.mid(start, end - start), &record)) {
                records.append(record);
            } else {
                errors->append(u"%1:%2: not a request record"_s.arg(file.fileName()).arg(number));
            }
            start = end + 1;
        }
    }
    // The missing-records error is added only when nothing else went wrong, so a folder whose
    // files all failed shows only those failures.
    if (records.isEmpty() && errors->isEmpty()) {
        errors->append(u"the record folder %1 holds no recorded request: the fake service recorded nothing, so "
                       "there is nothing to check"_s.arg(directory));
    }
    return records;
}
