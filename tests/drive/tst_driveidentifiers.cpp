// Identifiers in the Drive jobs' paths: every job refuses one that names nothing, or one that would
// turn its request into another method, before it sends anything.
#include <vantrel/core/account.h>
#include <vantrel/drive/appfetchjob.h>
#include <vantrel/drive/changefetchjob.h>
#include <vantrel/drive/childreferencecreatejob.h>
#include <vantrel/drive/childreferencedeletejob.h>
#include <vantrel/drive/childreferencefetchjob.h>
#include <vantrel/drive/drives.h>
#include <vantrel/drive/drivesjobs.h>
#include <vantrel/drive/file.h>
#include <vantrel/drive/filecopyjob.h>
#include <vantrel/drive/filedeletejob.h>
#include <vantrel/drive/filefetchjob.h>
#include <vantrel/drive/filemodifyjob.h>
#include <vantrel/drive/fileresumablemodifyjob.h>
#include <vantrel/drive/filetouchjob.h>
#include <vantrel/drive/filetrashjob.h>
#include <vantrel/drive/fileuntrashjob.h>
#include <vantrel/drive/parentreferencecreatejob.h>
#include <vantrel/drive/parentreferencedeletejob.h>
#include <vantrel/drive/parentreferencefetchjob.h>
#include <vantrel/drive/permission.h>
#include <vantrel/drive/permissioncreatejob.h>
#include <vantrel/drive/permissiondeletejob.h>
#include <vantrel/drive/permissionfetchjob.h>
#include <vantrel/drive/permissionmodifyjob.h>
#include <vantrel/drive/revision.h>
#include <vantrel/drive/revisiondeletejob.h>
#include <vantrel/drive/revisionfetchjob.h>
#include <vantrel/drive/revisionmodifyjob.h>
#include <vantrel/drive/teamdrive.h>
#include <vantrel/drive/teamdrivejobs.h>
#include "jobtesting.h"
#include "logcapture.h"
#include "loopbackfixture.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace VantrelTest;
using namespace Qt::Literals::StringLiterals;

namespace {

using VantrelTest::account;

// Builds a JSON object with the given kind and id and serializes it with QJsonDocument::toJson, so
// the text is indented rather than compact; resource("drive#file", u"f1"_s) yields an object
// holding "kind": "drive#file" and "id": "f1".
QByteArray resource(const char *kind, const QString &id)
{
    return QJsonDocument(QJsonObject{{u"kind"_s, QString::fromLatin1(kind)}, {u"id"_s, id}}).toJson();
}

// Parses the resource text with File::fromJSON. With an empty id, as file({}) in the copy row, the
// JSON still carries an "id" member but it is empty, so only the job's own identifier argument
// varies in that row.
FilePtr file(const QString &id)
{
    return File::fromJSON(resource("drive#file", id));
}

// Builds the permission by hand rather than from JSON, giving it a reader role and a user type
// alongside the id; permission({}) leaves the id empty so that only the file identifier is under
// test.
PermissionPtr permission(const QString &id)
{
    auto made = PermissionPtr::create();
    made->setId(id);
    made->setRole(Permission::RoleReader);
    made->setType(Permission::TypeUser);
    return made;
}

// Same as file() but for the "drive#revision" kind, so the revision's id comes from the JSON text.
RevisionPtr revision(const QString &id)
{
    return Revision::fromJSON(resource("drive#revision", id));
}

// Used for both Drives and Teamdrive, which each take setId and setName; the fixed name "Team"
// keeps every row's drive identical except for the identifier being tried.
template<typename T>
QSharedPointer<T> sharedDrive(const QString &id)
{
    auto made = QSharedPointer<T>::create();
    made->setId(id);
    made->setName(u"Team"_s);
    return made;
}

} // namespace

// The loopback fixture records every request a job sends, which lets each row prove that nothing
// left the job; m_content supplies a real local path for the content-modify job.
class DriveIdentifiersTest : public QObject
{
    Q_OBJECT
    LoopbackFixture m_loopback;
    // Opened once in initTestCase and kept for the whole run, so every row of the content-modify
    // job reads the same path; QTemporaryFile removes the file when the test object is destroyed.
    QTemporaryFile m_content;

private Q_SLOTS:
    // The flush puts the seven bytes on disk before any job opens the file by its path; without it
    // a job reading the path could see an empty file.
    void initTestCase()
    {
        QVERIFY(m_loopback.isListening());
        QVERIFY(m_content.open());
        m_content.write("content");
        m_content.flush();
    }
    // Runs before every row. beginTest starts a fresh test on the fixture, and the row's
    // empty-request check relies on it. The fallback means a job that did send would be answered
    // with success, so only the request list, not a failing reply, can reveal the send.
    void init()
    {
        m_loopback.beginTest();
        // Whatever were sent would be answered; nothing may be.
        m_loopback->setFallback([](const FakeRequest &) { return FakeResponse::json(resource("drive#file", u"f1"_s)); });
    }

    // Each row pairs a factory that builds a job around one identifier with the identifier to try;
    // addNamelessIdentifierRows expands one factory into its rows.
    void namelessIdentifiersAreRefused_data()
    {
        QTest::addColumn<JobWithIdentifier>("makeJob");
        QTest::addColumn<QString>("identifier");
        // One account is shared by all factories and captured by value, so each lambda stays valid
        // after this data function returns and is called later in the test function.
        const auto a = account();
        // The temporary file's path is copied into the content-modify lambda by value for the same
        // reason.
        const QString path = m_content.fileName();

        addNamelessIdentifierRows("file fetch", [a](const QString &id) { return new FileFetchJob(id, a); });
        addNamelessIdentifierRows("file delete", [a](const QString &id) { return new FileDeleteJob(id, a); });
        // The copy's target metadata is file({}), so the only identifier under test is the source
        // file's.
        addNamelessIdentifierRows("file copy", [a](const QString &id) { return new FileCopyJob(id, file({}), a); });
        addNamelessIdentifierRows("file touch", [a](const QString &id) { return new FileTouchJob(id, a); });
        addNamelessIdentifierRows("file trash", [a](const QString &id) { return new FileTrashJob(id, a); });
        addNamelessIdentifierRows("file untrash", [a](const QString &id) { return new FileUntrashJob(id, a); });
        // For the metadata modify the identifier travels inside the File object, not as a separate
        // argument.
        addNamelessIdentifierRows("file metadata modify", [a](const QString &id) { return new FileModifyJob(file(id), a); });
        // The content modify takes the local path and the identifier separately; only the
        // identifier varies.
        addNamelessIdentifierRows("file content modify",
                                  [a, path](const QString &id) { return new FileModifyJob(path, id, a); });
        // A fresh QBuffer is made on each call so every row gets its own open read-only device. It
        // is parented to the job, so it is deleted with the job when the test's unique_ptr
        // releases it.
        addNamelessIdentifierRows("resumable modify", [a](const QString &id) {
            auto *device = new QBuffer;
            device->setData("content");
            device->open(QIODevice::ReadOnly);
            auto *job = new FileResumableModifyJob(device, id, a);
            device->setParent(job);
            return job;
        });

        // Jobs that name two identifiers get one set of rows per position, with the other position
        // fixed to a valid value such as "c1" or "d1", so a refusal of either position is tested
        // separately.
        addNamelessIdentifierRows("child create, folder",
                                  [a](const QString &id) { return new ChildReferenceCreateJob(id, u"c1"_s, a); });
        addNamelessIdentifierRows("child delete, folder",
                                  [a](const QString &id) { return new ChildReferenceDeleteJob(id, u"c1"_s, a); });
        addNamelessIdentifierRows("child delete, child",
                                  [a](const QString &id) { return new ChildReferenceDeleteJob(u"d1"_s, id, a); });
        addNamelessIdentifierRows("children fetch, folder",
                                  [a](const QString &id) { return new ChildReferenceFetchJob(id, a); });
        // The trailing true is passed only for fetch jobs built around one identifier (child,
        // parent, permission, revision, change, app, drive and team drive fetch); its effect lies
        // inside addNamelessIdentifierRows.
        addNamelessIdentifierRows(
            "child fetch, child", [a](const QString &id) { return new ChildReferenceFetchJob(u"d1"_s, id, a); }, true);
        addNamelessIdentifierRows("parent create, file",
                                  [a](const QString &id) { return new ParentReferenceCreateJob(id, u"p1"_s, a); });
        addNamelessIdentifierRows("parent delete, file",
                                  [a](const QString &id) { return new ParentReferenceDeleteJob(id, u"p1"_s, a); });
        addNamelessIdentifierRows("parent delete, parent",
                                  [a](const QString &id) { return new ParentReferenceDeleteJob(u"f1"_s, id, a); });
        addNamelessIdentifierRows("parents fetch, file",
                                  [a](const QString &id) { return new ParentReferenceFetchJob(id, a); });
        addNamelessIdentifierRows(
            "parent fetch, parent", [a](const QString &id) { return new ParentReferenceFetchJob(u"f1"_s, id, a); }, true);

        // permission({}) gives the new permission no id, so only the file identifier decides the
        // path.
        addNamelessIdentifierRows("permission create, file",
                                  [a](const QString &id) { return new PermissionCreateJob(id, permission({}), a); });
        addNamelessIdentifierRows("permission delete, file",
                                  [a](const QString &id) { return new PermissionDeleteJob(id, u"p1"_s, a); });
        addNamelessIdentifierRows("permission delete, permission",
                                  [a](const QString &id) { return new PermissionDeleteJob(u"f1"_s, id, a); });
        addNamelessIdentifierRows("permissions fetch, file",
                                  [a](const QString &id) { return new PermissionFetchJob(id, a); });
        addNamelessIdentifierRows(
            "permission fetch, permission", [a](const QString &id) { return new PermissionFetchJob(u"f1"_s, id, a); },
            true);
        // The permission's own id is fixed to "p1" so that only the file identifier varies in this
        // row.
        addNamelessIdentifierRows("permission modify, file", [a](const QString &id) {
            return new PermissionModifyJob(id, permission(u"p1"_s), a);
        });
        // Here the identifier under test is carried by the Permission object, which the modify job
        // places in the path after the file.
        addNamelessIdentifierRows("permission modify, permission",
                                  [a](const QString &id) { return new PermissionModifyJob(u"f1"_s, permission(id), a); });

        addNamelessIdentifierRows("revision delete, file",
                                  [a](const QString &id) { return new RevisionDeleteJob(id, u"r1"_s, a); });
        addNamelessIdentifierRows("revision delete, revision",
                                  [a](const QString &id) { return new RevisionDeleteJob(u"f1"_s, id, a); });
        addNamelessIdentifierRows("revisions fetch, file", [a](const QString &id) { return new RevisionFetchJob(id, a); });
        addNamelessIdentifierRows(
            "revision fetch, revision", [a](const QString &id) { return new RevisionFetchJob(u"f1"_s, id, a); }, true);
        // The revision is parsed from JSON with a fixed id "r1"; only the file identifier varies.
        addNamelessIdentifierRows("revision modify, file",
                                  [a](const QString &id) { return new RevisionModifyJob(id, revision(u"r1"_s), a); });
        // Here the identifier is inside the Revision object instead.
        addNamelessIdentifierRows("revision modify, revision",
                                  [a](const QString &id) { return new RevisionModifyJob(u"f1"_s, revision(id), a); });

        // Change and app fetches have no owning file, so the identifier is their only path
        // segment.
        addNamelessIdentifierRows(
            "change fetch", [a](const QString &id) { return new ChangeFetchJob(id, a); }, true);
        addNamelessIdentifierRows(
            "app fetch", [a](const QString &id) { return new AppFetchJob(id, a); }, true);

        addNamelessIdentifierRows(
            "drive fetch", [a](const QString &id) { return new DrivesFetchJob(id, a); }, true);
        addNamelessIdentifierRows("drive delete", [a](const QString &id) { return new DrivesDeleteJob(id, a); });
        // Modify and hide take the whole drive object; its id, set by sharedDrive, is the
        // identifier under test.
        addNamelessIdentifierRows("drive modify",
                                  [a](const QString &id) { return new DrivesModifyJob(sharedDrive<Drives>(id), a); });
        addNamelessIdentifierRows("drive hide",
                                  [a](const QString &id) { return new DrivesHideJob(sharedDrive<Drives>(id), true, a); });
        addNamelessIdentifierRows(
            "team drive fetch", [a](const QString &id) { return new TeamdriveFetchJob(id, a); }, true);
        addNamelessIdentifierRows("team drive delete", [a](const QString &id) { return new TeamdriveDeleteJob(id, a); });
        addNamelessIdentifierRows("team drive modify", [a](const QString &id) {
            return new TeamdriveModifyJob(sharedDrive<Teamdrive>(id), a);
        });

        // DELETE on files/trash is the service's "empty trash": never a file's delete.
        QTest::newRow("file delete, 'trash'")
            << JobWithIdentifier([a](const QString &id) { return new FileDeleteJob(id, a); }) << u"trash"_s;
    }
    // Runs once per row of namelessIdentifiersAreRefused_data.
    void namelessIdentifiersAreRefused()
    {
        QFETCH(JobWithIdentifier, makeJob);
        QFETCH(QString, identifier);
        // The capture is held for the whole row, so anything the refusal logs goes to it instead
        // of the test's output.
        LogCapture log;
        // The unique_ptr owns the job and, through the job's children, the resumable modify's
        // buffer.
        const std::unique_ptr<Job> job(makeJob(identifier));
        // Even a refused job must emit finished exactly once, or runToEnd returns false.
        QVERIFY(runToEnd(job.get()));
        // The refusal is reported as Unclassified with the library's fixed message, not as a
        // network or service error.
        QCOMPARE(job->error(), Unclassified);
        QCOMPARE(job->errorString(), RefusedIdentifierMessage);
        // The fallback would have answered any request; an empty list is the proof that the
        // refusal came before sending.
        QVERIFY(m_loopback->requests().isEmpty());
    }

    // "trash" names an ordinary file everywhere but in a delete of the file itself.
    void trashIsAFileElsewhere()
    {
        // The same identifier that the delete refuses is accepted by a trash job, whose path ends
        // in its own "/trash" segment after the identifier.
        FileTrashJob trash(u"trash"_s, account());
        QVERIFY(runToEnd(&trash));
        QCOMPARE(trash.error(), NoFailure);
        // value(0) returns a default-constructed request when nothing was sent, so a missing
        // request fails the comparison instead of reading out of range.
        QCOMPARE(m_loopback->requests().value(0).url.path(), u"/drive/v2/files/trash/trash"_s);
    }
};

// Runs the test with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(DriveIdentifiersTest)
#include "tst_driveidentifiers.moc"
