/*
 * Keeps the request options of the Drive data jobs in the private object and turns them into query
 * items. Two macros stamp out the getter and setter pairs for the flags and the texts, and each
 * setter logs a warning and keeps the old value while the job runs. Subclasses call updateUrl() on
 * each URL they build, so the query carries the current values, with earlier items of the same
 * names dropped first.
 */
#include <vantrel/drive/fileabstractdatajob.h>
#include "fileabstractdatajob_p.h"

#include <vantrel/core/debug.h>
#include <vantrel/core/utils.h>
#include <queryvalue_p.h>

#include <QUrlQuery>

using namespace Vantrel2;
using namespace Vantrel2::Drive;
using namespace Qt::Literals::StringLiterals;

// Delegates to the protected constructor with a fresh private object, then stores the account in
// it; the option defaults come from the member initialisers of FileAbstractDataJobPrivate, where
// every flag is false except supportsAllDrives.
FileAbstractDataJob::FileAbstractDataJob(const QSharedPointer<Account> &account, QObject *parent)
    : FileAbstractDataJob(*new FileAbstractDataJobPrivate, parent)
{
    Q_D(FileAbstractDataJob);
    d->account = account;
}

// Subclasses pass a private object derived from FileAbstractDataJobPrivate, so Q_D in this class
// and in theirs reaches the same object.
FileAbstractDataJob::FileAbstractDataJob(FileAbstractDataJobPrivate &dd, QObject *parent)
    : Job(dd, parent)
{
}

FileAbstractDataJob::~FileAbstractDataJob() = default;

// The setters share one shape: refused with @p warning while the job runs.
#define VANTREL_DATAJOB_OPTION(type, getter, setter, warning) \
    type FileAbstractDataJob::getter() const                  \
    {                                                         \
        Q_D(const FileAbstractDataJob);                       \
        return d->getter;                                     \
    }                                                         \
    void FileAbstractDataJob::setter(type value)              \
    {                                                         \
        Q_D(FileAbstractDataJob);                             \
        if (isRunning()) {                                    \
            qCWarning(logCategory) << warning;                \
            return;                                           \
        }                                                     \
        d->getter = value;                                    \
    }

// clang-format off
VANTREL_DATAJOB_OPTION(bool, convert, setConvert, "Can't modify setConvert property when job is running")
VANTREL_DATAJOB_OPTION(bool, enforceSingleParent, setEnforceSingleParent, "Can't modify enforceSingleParent property when job is running")
VANTREL_DATAJOB_OPTION(bool, ocr, setOcr, "Can't modify ocr property when job is running")
VANTREL_DATAJOB_OPTION(bool, pinned, setPinned, "Can't modify pinned property when job is running")
VANTREL_DATAJOB_OPTION(bool, useContentAsIndexableText, setUseContentAsIndexableText, "Can't modify useContentAsIndexableText property when job is running")
// clang-format on

#undef VANTREL_DATAJOB_OPTION

#define VANTREL_DATAJOB_TEXT(getter, setter, warning)      \
    QString FileAbstractDataJob::getter() const            \
    {                                                      \
        Q_D(const FileAbstractDataJob);                    \
        return d->getter;                                  \
    }                                                      \
    void FileAbstractDataJob::setter(const QString &value) \
    {                                                      \
        Q_D(FileAbstractDataJob);                          \
        if (isRunning()) {                                 \
            qCWarning(logCategory) << warning;             \
            return;                                        \
        }                                                  \
        d->getter = value;                                 \
    }

// clang-format off
VANTREL_DATAJOB_TEXT(includePermissionsForView, setIncludePermissionsForView, "Can't modify includePermissionsForView property when job is running")
VANTREL_DATAJOB_TEXT(ocrLanguage, setOcrLanguage, "Can't modify ocrLanguage property when job is running")
VANTREL_DATAJOB_TEXT(timedTextLanguage, setTimedTextLanguage, "Can't modify timedTextLanguage property when job is running")
VANTREL_DATAJOB_TEXT(timedTextTrackName, setTimedTextTrackName, "Can't modify timedTextTrackName property when job is running")
// clang-format on

#undef VANTREL_DATAJOB_TEXT

bool FileAbstractDataJob::supportsAllDrives() const
{
    Q_D(const FileAbstractDataJob);
    return d->supportsAllDrives;
}

// Unlike the macro setters this one has no isRunning() check; the value reaches a request only
// through the next updateUrl() call.
void FileAbstractDataJob::setSupportsAllDrives(bool supportsAllDrives)
{
    Q_D(FileAbstractDataJob);
    d->supportsAllDrives = supportsAllDrives;
}

QUrl FileAbstractDataJob::updateUrl(QUrl &url)
{
    Q_D(const FileAbstractDataJob);
    // Starts from the query already in @p url, so items with other names that the caller put there
    // stay.
    QUrlQuery query(url);

    // Each key is removed before it is added, so calling updateUrl() twice on the same URL leaves
    // one item per key rather than duplicates, and a convert item already in the URL is replaced
    // by the current value.
    query.removeQueryItem(u"convert"_s);
    query.addQueryItem(u"convert"_s, Utils::bool2Str(d->convert));

    query.removeQueryItem(u"enforceSingleParent"_s);
    // includePermissionsForView is removed even when it stays empty, so a value left in the URL
    // from before does not outlive a later clear.
    query.removeQueryItem(u"includePermissionsForView"_s);
    query.addQueryItem(u"enforceSingleParent"_s, Utils::bool2Str(d->enforceSingleParent));
    if (!d->includePermissionsForView.isEmpty()) {
        QueryValue::add(query, u"includePermissionsForView"_s, d->includePermissionsForView);
    }

    query.removeQueryItem(u"ocr"_s);
    query.removeQueryItem(u"ocrLanguage"_s);
    query.addQueryItem(u"ocr"_s, Utils::bool2Str(d->ocr));
    // ocrLanguage goes only with ocr on: with ocr() false and ocrLanguage set, the URL carries the
    // ocr flag and no ocrLanguage item.
    if (d->ocr && !d->ocrLanguage.isEmpty()) {
        QueryValue::add(query, u"ocrLanguage"_s, d->ocrLanguage);
    }

    query.removeQueryItem(u"pinned"_s);
    query.addQueryItem(u"pinned"_s, Utils::bool2Str(d->pinned));

    // Both timed text items follow the same rule: removed first, added back only when set.
    query.removeQueryItem(u"timedTextLanguage"_s);
    if (!d->timedTextLanguage.isEmpty()) {
        QueryValue::add(query, u"timedTextLanguage"_s, d->timedTextLanguage);
    }

    query.removeQueryItem(u"timedTextTrackName"_s);
    if (!d->timedTextTrackName.isEmpty()) {
        QueryValue::add(query, u"timedTextTrackName"_s, d->timedTextTrackName);
    }

    query.removeQueryItem(u"useContentAsIndexableText"_s);
    query.addQueryItem(u"useContentAsIndexableText"_s, Utils::bool2Str(d->useContentAsIndexableText));

    // The flag is written on every call, so it also takes a value set after the job has started.
    query.removeQueryItem(u"supportsAllDrives"_s);
    query.addQueryItem(u"supportsAllDrives"_s, Utils::bool2Str(d->supportsAllDrives));

    // setQuery writes the rebuilt query back into @p url itself, and the returned URL is that same
    // value.
    url.setQuery(query);
    return url;
}
