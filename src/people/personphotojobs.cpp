/*
 * Two single-request jobs on a contact's photo: the update job PATCHes base64 photo bytes, and the
 * delete job sends a DELETE, both for the contact named at construction. Each builds its URL in
 * start() and sets If-Match in dispatchRequest() when it is absent. In handleReplyWithItems() each
 * reads, through the shared replyPerson(), the person the service returns, and finishes the job
 * only when that person was read. Nothing runs before start(), and the stored name and bytes are
 * not touched until then.
 */
#include <vantrel/people/personphotodeletejob.h>
#include <vantrel/people/personphotoupdatejob.h>

#include "peoplejobs_p.h"
#include "peopleservice_p.h"
#include <vantrel/people/person.h>

#include <vantrel/core/debug.h>
#include <modifyjob_p.h>

#include <QNetworkAccessManager>

using namespace Vantrel2;
using namespace Vantrel2::People;
using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

// State of an update: the target contact and the raw image bytes, which are encoded only when
// start() builds the body.
class PersonPhotoUpdateJobPrivate : public ModifyJobPrivate
{
public:
    QString resourceName;
    QByteArray photoData;
};

// A delete needs only the contact's name; the person fields it asks for go into the URL.
class PersonPhotoDeleteJobPrivate : public ModifyJobPrivate
{
public:
    QString resourceName;
};

} // namespace Vantrel2::People

namespace {

// The person in a photo job's reply; nothing when the reply is of no use (the job has then ended).
ObjectsList replyPerson(JobPrivate &d, const QNetworkReply *reply, const QByteArray &rawData)
{
    // Both jobs share this reader, so update and delete replies are parsed and checked alike.
    return readReplyObject(&d, reply, rawData, &PeopleJobs::photoReplyPerson, PeopleJobs::notAnObjectMessage());
}

void setIfMatch(QNetworkRequest &request)
{
    // "*" matches any current version of the contact; an If-Match the request already carries is
    // kept.
    if (!request.hasRawHeader("If-Match")) {
        request.setRawHeader("If-Match", "*");
    }
}

} // namespace

PersonPhotoUpdateJob::PersonPhotoUpdateJob(const QString &resourceName, const QByteArray &photoData,
                                           const QSharedPointer<Account> &account, QObject *parent)
    : ModifyJob(*new PersonPhotoUpdateJobPrivate, parent)
{
    Q_D(PersonPhotoUpdateJob);
    d->account = account;
    d->resourceName = resourceName;
    // Stored raw; base64 encoding waits until start().
    d->photoData = photoData;
}

PersonPhotoUpdateJob::~PersonPhotoUpdateJob() = default;

void PersonPhotoUpdateJob::start()
{
    Q_D(PersonPhotoUpdateJob);
    const QUrl url = PeopleService::updateContactPhotoUrl(d->resourceName);
    // A refused URL returns before anything is enqueued.
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // toBase64() yields only ASCII, so fromLatin1 keeps it intact: 3000 image bytes become 4000
    // characters. personFields asks for every field, so the reply describes the whole person.
    const QJsonObject body{
        {"photoBytes"_L1, QString::fromLatin1(d->photoData.toBase64())},
        {"personFields"_L1, PeopleService::allPersonFields()},
    };
    enqueueRequest(PeopleService::request(url), PeopleService::requestBody(body), u"application/json"_s);
}

void PersonPhotoUpdateJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                           const QByteArray &data, const QString &contentType)
{
    QNetworkRequest copy = request;
    // A Content-Type already on the request wins over the one passed in.
    if (!copy.hasRawHeader("Content-Type")) {
        copy.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    }
    setIfMatch(copy);
    // Sent as a custom PATCH carrying the JSON body.
    accessManager->sendCustomRequest(copy, "PATCH", data);
}

ObjectsList PersonPhotoUpdateJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    const ObjectsList items = replyPerson(*d_func(), reply, rawData);
    // An empty list means replyPerson() has already ended the job, so the job is not finished a
    // second time.
    if (!items.isEmpty()) {
        emitFinished();
    }
    return items;
}

PersonPhotoDeleteJob::PersonPhotoDeleteJob(const QString &resourceName, const QSharedPointer<Account> &account,
                                           QObject *parent)
    : ModifyJob(*new PersonPhotoDeleteJobPrivate, parent)
{
    Q_D(PersonPhotoDeleteJob);
    d->account = account;
    d->resourceName = resourceName;
}

PersonPhotoDeleteJob::~PersonPhotoDeleteJob() = default;

void PersonPhotoDeleteJob::start()
{
    Q_D(PersonPhotoDeleteJob);
    // The person fields ride in the URL because this DELETE sends no body.
    const QUrl url = PeopleService::deleteContactPhotoUrl(d->resourceName, PeopleService::allPersonFields());
    if (!d->acceptRequestUrl(url)) {
        return;
    }
    // No body or content type is given; dispatchRequest() ignores both anyway.
    enqueueRequest(PeopleService::request(url));
}

void PersonPhotoDeleteJob::dispatchRequest(QNetworkAccessManager *accessManager, const QNetworkRequest &request,
                                           const QByteArray &data, const QString &contentType)
{
    Q_UNUSED(data)
    Q_UNUSED(contentType)
    QNetworkRequest copy = request;
    setIfMatch(copy);
    // With no data argument, the DELETE goes out without a body.
    accessManager->sendCustomRequest(copy, "DELETE");
}

ObjectsList PersonPhotoDeleteJob::handleReplyWithItems(const QNetworkReply *reply, const QByteArray &rawData)
{
    const ObjectsList items = replyPerson(*d_func(), reply, rawData);
    // As with the update: finish only when a person was read, since replyPerson() has already
    // ended the job otherwise.
    if (!items.isEmpty()) {
        emitFinished();
    }
    return items;
}
