#include "drivestep.h"

#include <vantrel/drive/file.h>
#include <vantrel/drive/filefetchjob.h>
#include <vantrel/drive/searchquery.h>

#include <QTextStream>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Vantrel2;
using namespace Vantrel2::Drive;

namespace {

struct DriveStep {
    AccountPtr account;
    QObject *jobs = nullptr;
    std::function<void(const QString &)> done;
    QStringList folders; // still to list, after My Drive
    QString currentFolder;
};

QString sizeText(const File &file)
{
    if (file.isFolder()) {
        return u"folder"_s;
    }
    return file.fileSize() > 0 ? u"%1 bytes"_s.arg(file.fileSize()) : u"document"_s;
}

// Runs @p job and hands its files to @p next, or reports the job's error.
void whenDone(FileFetchJob *job, const std::shared_ptr<DriveStep> &step,
              const std::function<void(const FilesList &)> &next)
{
    QObject::connect(job, &Job::finished, job, [job, step, next](Job *) {
        job->deleteLater();
        if (job->error() != NoFailure) {
            step->done(u"Drive: "_s + job->errorString());
            return;
        }
        FilesList files;
        const ObjectsList items = job->items();
        for (const ObjectPtr &item : items) {
            if (const FilePtr file = item.dynamicCast<File>()) {
                files.append(file);
            }
        }
        next(files);
    });
}

void search(const std::shared_ptr<DriveStep> &step)
{
    FileSearchQuery query;
    query.addQuery(FileSearchQuery::Title, SearchQuery::Contains, u"budget"_s);
    query.addQuery(FileSearchQuery::Trashed, SearchQuery::Equal, false);
    auto *job = new FileFetchJob(query, step->account, step->jobs);
    job->setFields({File::Fields::Id, File::Fields::Title, File::Fields::MimeType, File::Fields::FileSize});
    whenDone(job, step, [step, text = query.serialize()](const FilesList &files) {
        QTextStream out(stdout);
        out << "Drive: search " << text << ": " << files.size() << (files.size() == 1 ? " file" : " files") << "\n";
        for (const FilePtr &file : files) {
            out << "  " << file->title() << " (" << sizeText(*file) << ")\n";
        }
        step->done(QString());
    });
}

void listFolder(const std::shared_ptr<DriveStep> &step, const QString &folderId, const QString &label)
{
    FileSearchQuery query;
    query.addQuery(FileSearchQuery::Parents, SearchQuery::In, folderId);
    query.addQuery(FileSearchQuery::Trashed, SearchQuery::Equal, false);
    auto *job = new FileFetchJob(query, step->account, step->jobs);
    whenDone(job, step, [step, label](const FilesList &files) {
        QTextStream out(stdout);
        out << "Drive: " << label << "\n";
        for (const FilePtr &file : files) {
            out << "  " << file->title() << " (" << sizeText(*file) << ")\n";
            if (file->isFolder() && label == "My Drive"_L1) {
                step->folders << file->id() << file->title();
            }
        }
        if (step->folders.size() >= 2) {
            const QString id = step->folders.takeFirst();
            const QString title = step->folders.takeFirst();
            listFolder(step, id, u"My Drive/"_s + title);
        } else {
            search(step);
        }
    });
}

} // namespace

void VantrelExample::runDriveStep(const AccountPtr &account, QObject *jobs, const std::function<void(const QString &)> &done)
{
    auto step = std::make_shared<DriveStep>();
    step->account = account;
    step->jobs = jobs;
    step->done = done;
    listFolder(step, u"root"_s, u"My Drive"_s);
}
