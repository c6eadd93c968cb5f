#include <paging_p.h>
#include <queryvalue_p.h>

#include <vantrel/core/debug.h>
#include <job_p.h>

#include <QUrlQuery>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

// Query values

QString QueryValue::encoded(const QString &value, const QByteArray &kept)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, kept));
}

void QueryValue::add(QUrlQuery &query, const QString &key, const QString &value)
{
    // The encoded text holds no '+' and no bare '%': QUrlQuery keeps it as it is.
    query.addQueryItem(key, encoded(value));
}

void QueryValue::add(QUrl &url, const QString &key, const QString &value)
{
    QUrlQuery query(url);
    add(query, key, value);
    url.setQuery(query);
}

QUrl QueryValue::withItem(const QUrl &url, const QString &key, const QString &value)
{
    QUrlQuery query(url);
    query.removeAllQueryItems(key);
    add(query, key, value);
    QUrl result = url;
    result.setQuery(query);
    return result;
}

// Pages

QUrl Paging::withPageToken(const QUrl &url, const QString &token, const QString &key)
{
    return QueryValue::withItem(url, key, token);
}

bool Paging::sameOrigin(const QUrl &link, const QUrl &answered)
{
    const auto defaultPort = [](const QUrl &url) { return url.scheme() == "http"_L1 ? 80 : 443; };
    return link.scheme() == answered.scheme() && link.host() == answered.host()
        && link.port(defaultPort(link)) == answered.port(defaultPort(answered));
}

void PageSequence::restart()
{
    m_tokens.clear();
    m_links.clear();
}

bool PageSequence::followToken(JobPrivate &job, const std::optional<QString> &token, const QString &key)
{
    if (!token) {
        return false;
    }
    const QUrl answered = job.answeredRequest.request.url();
    if (token->isEmpty()) {
        qCWarning(logCategory).noquote() << "The page of" << answered.toDisplayString()
                                         << "names an empty page token; the listing ends with what it has";
        return false;
    }
    const QUrlQuery query(answered);
    if (query.hasQueryItem(key)) {
        m_tokens.insert(query.queryItemValue(key, QUrl::FullyDecoded));
    }
    if (m_tokens.contains(*token)) {
        qCWarning(logCategory).noquote() << "The page of" << answered.toDisplayString()
                                         << "names a page this listing has asked for already; the listing ends with what it has";
        return false;
    }
    m_tokens.insert(*token);
    QNetworkRequest request = job.answeredRequest.request;
    request.setUrl(Paging::withPageToken(answered, *token, key));
    job.sendPage(request);
    return true;
}

bool PageSequence::followLink(JobPrivate &job, const QUrl &link)
{
    if (link.isEmpty()) {
        return false;
    }
    const QUrl answered = job.answeredRequest.request.url();
    const QUrl target = answered.resolved(link);
    if (!link.isValid() || !Paging::sameOrigin(target, answered)) {
        // The job's credentials go with the request: a page elsewhere is not followed at all.
        qCWarning(logCategory).noquote() << "The page of" << answered.toDisplayString() << "names its next page at"
                                         << link.toDisplayString() << "on another origin; not following it";
        job.finishWithError(BadResponse, Job::tr("The service named a next page on another host."));
        return false;
    }
    m_links.insert(answered);
    m_links.insert(job.answeredUrl);
    if (m_links.contains(target)) {
        qCWarning(logCategory).noquote() << "The page of" << answered.toDisplayString()
                                         << "names a page this listing has fetched already; the listing ends with what it has";
        return false;
    }
    m_links.insert(target);
    QNetworkRequest request = job.answeredRequest.request;
    request.setUrl(target);
    job.sendPage(request);
    return true;
}
