/*
 * Serves a fixed Drive tree from the demoFiles table, plus a store of uploaded files that grows
 * while the service runs. List requests go through parseQuery and matches to filter the table,
 * then through fileList's offset-based paging, with fileResource building each item. Uploads open
 * a session in openSession and then feed chunks to uploadChunk. Once a session holds the announced
 * total, uploadChunk moves its bytes into DriveState::files and registers routes for the new file
 * through addStoredFileRoutes. The DriveState is shared through a QSharedPointer captured by every
 * upload and stored-file route.
 */
#include "drivedata.h"

#include "fakeservice.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QSharedPointer>
#include <QUrlQuery>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace VantrelTest;

namespace {

// Items per page of the file list. A pageToken is the index of the page's first match, so with 2
// the tokens run 0, 2, 4 and so on.
constexpr int pageSize = 2;

// One entry of the fixed tree. Identifiers and MIME types are read as Latin-1 and titles as UTF-8.
struct DemoFile {
    const char *id;
    const char *title;
    const char *mimeType;
    // Identifier of the containing folder, or "root" for My Drive; "in parents" conditions compare
    // against it as written.
    const char *parent;
    qint64 size; // 0 for folders and Google documents
    bool trashed;
};

// The content of Notes.txt, the one demo file whose bytes the service holds.
const char notesContent[] = "Notes\n"
                            "=====\n"
                            "\n"
                            "- Budget review with the team on Tuesday.\n"
                            "- The project plan is in Projects; the timeline follows it.\n"
                            "- Photos from the lake trip are in Photos.\n";

// The tree: My Drive holds two folders and a few files; one file lies in the trash.
const DemoFile demoFiles[] = {
    {"folder-projects", "Projects", "application/vnd.google-apps.folder", "root", 0, false},
    {"folder-photos", "Photos", "application/vnd.google-apps.folder", "root", 0, false},
    {"file-notes", "Notes.txt", "text/plain", "root", qint64(sizeof(notesContent) - 1), false},
    {"file-budget", "Budget 2024.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     "folder-projects", 48213, false},
    {"file-plan", "Project plan", "application/vnd.google-apps.document", "folder-projects", 0, false},
    {"file-timeline", "Timeline.pdf", "application/pdf", "folder-projects", 402117, false},
    {"file-budget-old", "Budget 2023.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     "folder-projects", 45001, true},
    {"file-lake", "Lake.jpg", "image/jpeg", "folder-photos", 2483101, false},
    {"file-hills", "Hills.jpg", "image/jpeg", "folder-photos", 1984320, false},
};

// The address a file's content is downloaded from, as the service hands it out.
QString downloadUrl(const QString &id)
{
    // The path part of this URL, with its "?alt=media", is the same text under which the content
    // routes in addStoredFileRoutes and addDriveRoutes are registered.
    return u"https://www.googleapis.com/drive/v2/files/"_s + id + u"?alt=media"_s;
}

// Builds the v2 file resource for a table entry. The dates, owner and most labels are the same for
// every entry; only the title, type, trashed label, parent reference and size vary.
QJsonObject fileResource(const DemoFile &file)
{
    const QString id = QString::fromLatin1(file.id);
    QJsonObject labels;
    labels.insert("starred"_L1, false);
    labels.insert("hidden"_L1, false);
    labels.insert("trashed"_L1, file.trashed);
    labels.insert("restricted"_L1, false);
    labels.insert("viewed"_L1, true);
    QJsonObject parent;
    parent.insert("kind"_L1, u"drive#parentReference"_s);
    parent.insert("id"_L1, QString::fromLatin1(file.parent));
    // The parent reference is marked as root only when the entry's parent is the literal "root".
    parent.insert("isRoot"_L1, qstrcmp(file.parent, "root") == 0);

    QJsonObject object;
    object.insert("kind"_L1, u"drive#file"_s);
    object.insert("etag"_L1, QString(u"\"demo-"_s + id + u'"'));
    object.insert("id"_L1, id);
    object.insert("selfLink"_L1, QString(u"https://www.googleapis.com/drive/v2/files/"_s + id));
    object.insert("title"_L1, QString::fromUtf8(file.title));
    object.insert("mimeType"_L1, QString::fromLatin1(file.mimeType));
    object.insert("labels"_L1, labels);
    object.insert("createdDate"_L1, u"2024-01-15T09:30:00.000Z"_s);
    object.insert("modifiedDate"_L1, u"2024-03-02T16:45:10.000Z"_s);
    object.insert("parents"_L1, QJsonArray{parent});
    object.insert("ownerNames"_L1, QJsonArray{u"Demo User"_s});
    object.insert("editable"_L1, true);
    // Folders and native documents have size 0, so they get no fileSize at all rather than "0".
    if (file.size > 0) {
        object.insert("fileSize"_L1, QString::number(file.size)); // the service sends sizes as text
    }
    // Notes.txt is the only table entry with bytes behind it, so it alone gets a download URL and
    // checksum. QByteArray(notesContent) stops at the terminating zero, so the hash covers the
    // same sizeof minus 1 bytes that its size entry states.
    if (qstrcmp(file.id, "file-notes") == 0) {
        object.insert("downloadUrl"_L1, downloadUrl(id));
        object.insert("md5Checksum"_L1,
                      QString::fromLatin1(QCryptographicHash::hash(QByteArray(notesContent), QCryptographicHash::Md5).toHex()));
    }
    return object;
}

// A file uploaded to the demo account while the service runs.
struct StoredFile {
    QString title;
    QString mimeType;
    QByteArray content;
};

// An open upload session: the metadata it was opened with and the bytes the service holds.
struct UploadSession {
    QJsonObject metadata;
    QByteArray content;
    // False until the session's first PUT. If that PUT carries bytes, uploadChunk keeps only part
    // of them.
    bool answered = false;
};

// Mutable state of the upload side: finished files by identifier, open sessions by upload_id, and
// the counter that numbers sessions.
struct DriveState {
    QHash<QString, StoredFile> files;
    QHash<QString, UploadSession> sessions;
    // Incremented before use, so the first session is "demo-upload-1". Values are never reused,
    // even after a session finishes.
    int lastId = 0;
};

// Unlike fileResource, the size and MD5 here are computed from the held content on every call. The
// parent is always root, and trashed is always false.
QJsonObject storedResource(const QString &id, const StoredFile &file)
{
    return QJsonObject{
        {"kind"_L1, u"drive#file"_s},
        {"etag"_L1, QString(u"\"demo-"_s + id + u'"')},
        {"id"_L1, id},
        {"selfLink"_L1, QString(u"https://www.googleapis.com/drive/v2/files/"_s + id)},
        {"title"_L1, file.title},
        {"mimeType"_L1, file.mimeType},
        {"labels"_L1, QJsonObject{{"starred"_L1, false}, {"hidden"_L1, false}, {"trashed"_L1, false}, {"restricted"_L1, false}, {"viewed"_L1, true}}},
        {"parents"_L1, QJsonArray{QJsonObject{{"kind"_L1, u"drive#parentReference"_s}, {"id"_L1, u"root"_s}, {"isRoot"_L1, true}}}},
        {"downloadUrl"_L1, downloadUrl(id)},
        {"fileSize"_L1, QString::number(file.content.size())},
        {"md5Checksum"_L1, QString::fromLatin1(QCryptographicHash::hash(file.content, QCryptographicHash::Md5).toHex())},
        {"ownerNames"_L1, QJsonArray{u"Demo User"_s}},
        {"editable"_L1, true},
    };
}

// One condition of the "q" forms the example uses.
struct Condition {
    enum Kind {
        InParents,
        TitleContains,
        Trashed
    } kind;
    QString text;
};

QString unquote(QString text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            ++i;
        }
        plain += text.at(i);
    }
    return plain;
}

// The conditions of a query joined with "and"; false for a form the demo does not know.
bool parseQuery(const QString &q, QList<Condition> &conditions)
{
    // Each alternative captures into its own group (1 for the parent id, 2 for the title text, 3
    // for true or false), which is how the loop below tells the three kinds apart. Quoted text may
    // hold backslash escapes but no bare quote.
    static const QRegularExpression leaf(
        uR"(\('((?:[^'\\]|\\.)*)' in parents\)|\(title contains '((?:[^'\\]|\\.)*)'\)|\(trashed = (true|false)\))"_s);
    QString rest = q.trimmed();
    // One outer pair of parentheses is removed, so "(('root' in parents) and (trashed = false))"
    // yields two conditions. An empty or blank q leaves no conditions.
    if (rest.startsWith(u'(') && rest.endsWith(u')')) {
        rest = rest.mid(1, rest.size() - 2);
    }
    qsizetype position = 0;
    while (position < rest.size()) {
        const auto match = leaf.match(rest, position, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch()) {
            return false;
        }
        if (match.capturedStart(1) >= 0) {
            conditions.append({Condition::InParents, unquote(match.captured(1))});
        } else if (match.capturedStart(2) >= 0) {
            conditions.append({Condition::TitleContains, unquote(match.captured(2))});
        } else {
            conditions.append({Condition::Trashed, match.captured(3)});
        }
        // After a condition, the text must either end or continue with exactly " and "; anything
        // else, such as " or ", rejects the whole query.
        position = match.capturedEnd();
        if (rest.mid(position).startsWith(u" and "_s)) {
            position += 5;
        } else if (position != rest.size()) {
            return false;
        }
    }
    return true;
}

// Every condition must hold, so an empty list matches every entry, including the trashed one.
// Title matching ignores case; parent matching compares the raw identifier.
bool matches(const DemoFile &file, const QList<Condition> &conditions)
{
    for (const Condition &condition : conditions) {
        switch (condition.kind) {
        case Condition::InParents:
            if (condition.text != QLatin1StringView(file.parent)) {
                return false;
            }
            break;
        case Condition::TitleContains:
            if (!QString::fromUtf8(file.title).contains(condition.text, Qt::CaseInsensitive)) {
                return false;
            }
            break;
        case Condition::Trashed:
            // Any text other than "true" counts as false, though the pattern only lets true or
            // false through.
            if ((condition.text == "true"_L1) != file.trashed) {
                return false;
            }
            break;
        }
    }
    return true;
}

FakeResponse badRequest(const char *message)
{
    return FakeResponse::json(QByteArray(R"({"error":{"code":400,"message":")") + message + R"("}})", 400);
}

FakeResponse unauthorized()
{
    return FakeResponse::json(R"({"error":{"code":401,"message":"Invalid Credentials"}})", 401);
}

// Example: q "'folder-projects' in parents" finds four entries. Without a pageToken the reply
// holds Budget 2024.xlsx and Project plan with nextPageToken "2". With pageToken 2 it holds
// Timeline.pdf and Budget 2023.xlsx and no next link, since 2 + 2 is not below 4.
FakeResponse fileList(const FakeRequest &request)
{
    const QUrlQuery query(request.url);
    QList<Condition> conditions;
    if (query.hasQueryItem(u"q"_s) && !parseQuery(query.queryItemValue(u"q"_s, QUrl::FullyDecoded), conditions)) {
        return badRequest("Invalid query");
    }
    bool ok = true;
    // The page token is a plain offset into the matches. A non-number or negative value gets a
    // 400, while an offset past the end gives an empty items list.
    const int offset = query.hasQueryItem(u"pageToken"_s) ? query.queryItemValue(u"pageToken"_s).toInt(&ok) : 0;
    if (!ok || offset < 0) {
        return badRequest("Invalid page token");
    }

    QList<const DemoFile *> found;
    for (const DemoFile &file : demoFiles) {
        if (matches(file, conditions)) {
            found.append(&file);
        }
    }
    QJsonArray items;
    // Takes at most pageSize matches starting at offset, in table order.
    for (qsizetype i = offset; i < found.size() && i < offset + pageSize; ++i) {
        items.append(fileResource(*found.at(i)));
    }
    QJsonObject list{{"kind"_L1, u"drive#fileList"_s}, {"etag"_L1, u"\"demo-list\""_s}, {"items"_L1, items}};
    if (offset + pageSize < found.size()) {
        QUrl next(u"https://www.googleapis.com/drive/v2/files"_s);
        // Like the service's own links: the request's items with the next page's token.
        QUrlQuery nextQuery(query);
        // Any pageToken the request carried is removed first, so the link holds only the new one.
        nextQuery.removeAllQueryItems(u"pageToken"_s);
        nextQuery.addQueryItem(u"pageToken"_s, QString::number(offset + pageSize));
        next.setQuery(nextQuery);
        list.insert("nextPageToken"_L1, QString::number(offset + pageSize));
        list.insert("nextLink"_L1, next.toString(QUrl::FullyEncoded));
    }
    return FakeResponse::json(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Takes the identifier as everything after the prefix. The 404 branch is reached only for a path
// whose remainder names no table entry.
FakeResponse oneFile(const FakeRequest &request)
{
    const QString prefix = u"/drive/v2/files/"_s;
    const QString id = request.url.path().mid(prefix.size());
    for (const DemoFile &file : demoFiles) {
        if (id == QLatin1StringView(file.id)) {
            return FakeResponse::json(QJsonDocument(fileResource(file)).toJson(QJsonDocument::Compact));
        }
    }
    return FakeResponse::json(R"({"error":{"code":404,"message":"File not found"}})", 404);
}

FakeResponse notFound()
{
    return FakeResponse::json(R"({"error":{"code":404,"message":"File not found"}})", 404);
}

// Adds the routes of an uploaded file: its resource, its content and its deletion.
void addStoredFileRoutes(FakeService &service, const QSharedPointer<DriveState> &state, const QString &id,
                         const std::function<bool(const FakeRequest &)> &authorised)
{
    // Each lambda holds its own copy of the shared state pointer and the identifier, so the routes
    // keep working after this function returns.
    const QString path = u"/drive/v2/files/"_s + id;
    service.addRoute("GET", path, [state, id, authorised](const FakeRequest &request) {
        if (!authorised(request)) {
            return unauthorized();
        }
        const auto it = state->files.constFind(id);
        return it == state->files.cend() ? notFound()
                                         : FakeResponse::json(QJsonDocument(storedResource(id, *it)).toJson(QJsonDocument::Compact));
    });
    service.addRoute("GET", path + u"?alt=media"_s, [state, id, authorised](const FakeRequest &request) {
        if (!authorised(request)) {
            return unauthorized();
        }
        const auto it = state->files.constFind(id);
        return it == state->files.cend() ? notFound() : FakeResponse::text(it->content, 200, it->mimeType.toLatin1());
    });
    service.addRoute("DELETE", path, [state, id, authorised](const FakeRequest &request) {
        if (!authorised(request)) {
            return unauthorized();
        }
        // The routes stay registered after a delete. Because every handler looks the identifier up
        // again, later reads and deletes answer 404.
        return state->files.remove(id) ? FakeResponse::text({}, 204) : notFound();
    });
}

// An empty body is accepted and leaves the metadata empty, which later yields an empty title and
// the octet-stream type. A body that is present must be a JSON object.
FakeResponse openSession(DriveState &state, const FakeRequest &request)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (!request.body.isEmpty() && (error.error != QJsonParseError::NoError || !document.isObject())) {
        return badRequest("Invalid metadata");
    }
    const QString id = u"demo-upload-"_s + QString::number(++state.lastId);
    state.sessions.insert(id, UploadSession{document.object(), {}});
    // The Location carries the session identifier as upload_id, which uploadChunk reads back from
    // each PUT.
    return FakeResponse::text({}, 200).withHeader(
        "Location", "https://www.googleapis.com/upload/drive/v2/files?uploadType=resumable&upload_id=" + id.toLatin1());
}

// The session side of a resumable upload, as the service documents it: every chunk names its
// bytes in "Content-Range"; the answer is 308 with "Range: bytes=0-N" for what the service holds
// (which may be fewer bytes than were sent: here the first chunk of every upload is only half
// kept, so the client has to send the rest again), and the file once it holds all of it.
FakeResponse uploadChunk(FakeService &service, const QSharedPointer<DriveState> &state, const FakeRequest &request,
                         const std::function<bool(const FakeRequest &)> &authorised)
{
    // An unknown or missing upload_id gets a 404, including one whose upload already finished and
    // was erased.
    const QString sessionId = QUrlQuery(request.url).queryItemValue(u"upload_id"_s);
    const auto session = state->sessions.find(sessionId);
    if (session == state->sessions.end()) {
        return notFound();
    }
    // "bytes first-last/total", "bytes first-last/*" or "bytes */total"
    static const QRegularExpression form(uR"(^bytes (?:(\d+)-(\d+)|\*)/(\d+|\*)$)"_s);
    const auto match = form.match(QString::fromLatin1(request.header("Content-Range")));
    if (!match.hasMatch()) {
        return badRequest("Invalid Content-Range");
    }
    if (match.capturedLength(1) > 0) {
        const qint64 first = match.captured(1).toLongLong();
        const qint64 last = match.captured(2).toLongLong();
        // A chunk may restart at or before the end of what is held but may not leave a gap. Its
        // declared range must match the body length exactly: "bytes 0-9" needs a 10-byte body.
        if (first > session->content.size() || last - first + 1 != request.body.size()) {
            return badRequest("The chunk does not follow what the service holds");
        }
        // Truncating at first lets a resent range overwrite bytes already held instead of
        // duplicating them.
        session->content.truncate(first);
        session->content += request.body;
        // Only the first PUT of a session is cut, and only if it carries more than one byte.
        // Example: a 10-byte first chunk "bytes 0-9/20" leaves 5 bytes, so the reply is 308 with
        // "Range: bytes=0-4". The client then sends "bytes 5-19/20", 15 bytes, which brings the
        // held content to 20 and finishes the file.
        if (!session->answered && request.body.size() > 1) {
            session->content.chop(request.body.size() / 2);
            std::fprintf(stderr, "vantrel-demo-service: kept %lld of the %lld bytes of the first chunk\n",
                         static_cast<long long>(request.body.size() - request.body.size() / 2),
                         static_cast<long long>(request.body.size()));
        }
    }
    session->answered = true;
    const QString total = match.captured(3);
    // A "*" total means the size is not yet known, so the upload finishes only on a PUT whose
    // total equals the bytes held. Any other total keeps answering 308.
    if (total != "*"_L1 && total.toLongLong() == session->content.size()) {
        const QString id = u"file-"_s + sessionId;
        StoredFile file{session->metadata.value("title"_L1).toString(), session->metadata.value("mimeType"_L1).toString(),
                        session->content};
        if (file.mimeType.isEmpty()) {
            file.mimeType = u"application/octet-stream"_s;
        }
        // The session is erased before the file is stored, so further PUTs with its upload_id
        // answer 404. The stored file's id, "file-demo-upload-N", comes from the session id.
        state->sessions.erase(session);
        state->files.insert(id, file);
        addStoredFileRoutes(service, state, id, authorised);
        return FakeResponse::json(QJsonDocument(storedResource(id, file)).toJson(QJsonDocument::Compact));
    }
    FakeResponse incomplete;
    incomplete.status = 308;
    incomplete.reason = "Resume Incomplete";
    // With nothing held, the 308 has no Range header. Otherwise the range is inclusive, so 5 held
    // bytes give "bytes=0-4".
    if (!session->content.isEmpty()) {
        incomplete.headers.append({"Range", "bytes=0-" + QByteArray::number(session->content.size() - 1)});
    }
    return incomplete;
}

// Fixed about resource; quotaBytesUsedInTrash equals the size of the one trashed table entry.
QByteArray aboutResource()
{
    const QJsonObject about{
        {"kind"_L1, u"drive#about"_s},
        {"etag"_L1, u"\"demo-about\""_s},
        {"name"_L1, u"Demo User"_s},
        {"quotaBytesTotal"_L1, u"16106127360"_s},
        {"quotaBytesUsed"_L1, u"4964785"_s},
        {"quotaBytesUsedInTrash"_L1, u"45001"_s},
        {"rootFolderId"_L1, u"root"_s},
        {"user"_L1, QJsonObject{{"kind"_L1, u"drive#user"_s}, {"displayName"_L1, u"Demo User"_s}, {"isAuthenticatedUser"_L1, true}, {"permissionId"_L1, u"04102000000000000001"_s}}},
    };
    return QJsonDocument(about).toJson(QJsonDocument::Compact);
}

} // namespace

// Every handler checks authorised before doing any work, and answers 401 with the same error body
// when it refuses.
void VantrelDemo::addDriveRoutes(FakeService &service, const std::function<bool(const FakeRequest &)> &authorised)
{
    service.addRoute("GET", u"/drive/v2/files"_s, [authorised](const FakeRequest &request) {
        return authorised(request) ? fileList(request) : unauthorized();
    });
    service.addRoute("GET", u"/drive/v2/about"_s, [authorised](const FakeRequest &request) {
        return authorised(request) ? FakeResponse::json(aboutResource()) : unauthorized();
    });
    // Routes match their path exactly: one per file.
    for (const DemoFile &file : demoFiles) {
        // Each table identifier gets its own route, all handled by oneFile, which reads the
        // identifier back from the path.
        service.addRoute("GET", u"/drive/v2/files/"_s + QLatin1StringView(file.id),
                         [authorised](const FakeRequest &request) {
                             return authorised(request) ? oneFile(request) : unauthorized();
                         });
    }
    // Among the table entries, only Notes.txt has a content route.
    service.addRoute("GET", u"/drive/v2/files/file-notes?alt=media"_s, [authorised](const FakeRequest &request) {
        return authorised(request) ? FakeResponse::text(QByteArray(notesContent)) : unauthorized();
    });

    // Resumable uploads: the session, then its chunks; an uploaded file gets routes of its own.
    auto state = QSharedPointer<DriveState>::create();
    service.addRoute("POST", u"/upload/drive/v2/files?uploadType=resumable"_s, [state, authorised](const FakeRequest &request) {
        return authorised(request) ? openSession(*state, request) : unauthorized();
    });
    // The service is captured by pointer so that uploadChunk can register routes on it for each
    // finished upload.
    FakeService *owner = &service;
    service.addRoute("PUT", u"/upload/drive/v2/files?uploadType=resumable"_s,
                     [owner, state, authorised](const FakeRequest &request) {
                         return authorised(request) ? uploadChunk(*owner, state, request, authorised) : unauthorized();
                     });
}
