// A configurable job and a loopback fixture shared by the job framework's tests.
#pragma once

#include <vantrel/core/account.h>
#include <vantrel/core/job.h>
#include <vantrel/core/networkaccessmanagerfactory.h>
#include "loopbackfixture.h"
#include "jobtesting.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace JobTest {

using namespace Qt::Literals::StringLiterals;

/// One request a ProbeJob sends on start.
struct Step {
    // Read back in dispatchRequest(): exactly "GET" goes through manager->get(), any other verb
    // through sendCustomRequest() with the step's body.
    QByteArray method = "GET";
    QString pathAndQuery;
    QByteArray body;
    QString contentType;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QString host = u"www.googleapis.com"_s;
    QString scheme = u"https"_s;
    // Only values above zero are set on the request; zero leaves its transfer timeout as it was.
    int transferTimeoutMs = 0;
    QList<std::pair<QNetworkRequest::Attribute, QVariant>> attributes;
};

inline Step get(const QString &pathAndQuery)
{
    Step step;
    step.pathAndQuery = pathAndQuery;
    return step;
}

// Body and content type default to empty; an empty content type adds no Content-Type header at
// dispatch.
inline Step send(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {},
                 const QString &contentType = {})
{
    Step step;
    step.method = method;
    step.pathAndQuery = pathAndQuery;
    step.body = body;
    step.contentType = contentType;
    return step;
}

/// A successful reply as handleReply() saw it.
struct Handled {
    // Taken from HttpStatusCodeAttribute with toInt(), so a reply without that attribute records
    // 0.
    int status = 0;
    QByteArray body;
    QUrl url;
};

/// Sends its steps on start with the step's verb and records every reply it is handed.
class ProbeJob : public Vantrel2::Job
{
    Q_OBJECT
public:
    using Job::Job;

    QList<Step> steps;
    QList<Handled> handled;
    QList<int> errorsSeen;
    QList<QNetworkRequest> dispatched; ///< every request the job dispatched, as it was handed over
    // When left empty, handleError() defers to Job::handleError(); either way the returned bool
    // goes back to the job framework.
    std::function<bool(int, const QByteArray &)> errorHandler;

protected:
    void start() override
    {
        for (const Step &step : std::as_const(steps)) {
            QNetworkRequest request(QUrl(step.scheme + u"://"_s + step.host + step.pathAndQuery));
            // The verb rides in the User attribute because enqueueRequest() carries only request,
            // body and content type; a step attribute for User, applied below, would overwrite it.
            request.setAttribute(QNetworkRequest::User, step.method);
            if (step.transferTimeoutMs > 0) {
                request.setTransferTimeout(step.transferTimeoutMs);
            }
            for (const auto &header : step.headers) {
                request.setRawHeader(header.first, header.second);
            }
            for (const auto &attribute : step.attributes) {
                request.setAttribute(attribute.first, attribute.second);
            }
            enqueueRequest(request, step.body, step.contentType);
        }
        // With no steps nothing is enqueued, so the job finishes here rather than waiting for a
        // reply.
        if (steps.isEmpty()) {
            emitFinished();
        }
    }
    void dispatchRequest(QNetworkAccessManager *manager, const QNetworkRequest &request, const QByteArray &data,
                         const QString &contentType) override
    {
        // Recorded before the Content-Type header is added to the copy, so tests see the request
        // exactly as enqueued.
        dispatched.append(request);
        QNetworkRequest copy = request;
        if (!contentType.isEmpty()) {
            copy.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        }
        const QByteArray verb = request.attribute(QNetworkRequest::User).toByteArray();
        if (verb == "GET") {
            manager->get(copy);
        } else {
            manager->sendCustomRequest(copy, verb, data);
        }
    }
    void handleReply(const QNetworkReply *reply, const QByteArray &rawData) override
    {
        handled.append({reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), rawData, reply->url()});
    }
    bool handleError(int statusCode, const QByteArray &rawData) override
    {
        errorsSeen.append(statusCode);
        return errorHandler ? errorHandler(statusCode, rawData) : Job::handleError(statusCode, rawData);
    }
};

/// Runs @p job until `finished`; false when it does not finish in time or finishes twice.
using VantrelTest::runToEnd;

// Only the status is set; every other field of the response keeps its default.
inline VantrelTest::FakeResponse statusOnly(int status)
{
    VantrelTest::FakeResponse response;
    response.status = status;
    return response;
}

using VantrelTest::account;

} // namespace JobTest
