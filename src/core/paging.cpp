/*
 * Encodes query values and guards paged listings against loops. QueryValue percent-encodes values
 * so that QUrlQuery keeps them as written. Paging reads query values back, builds a key for a URL
 * as it goes out, and compares origins. PageSequence records every request key and page token of a
 * listing. It ends the job with BadResponse for a next page that was already asked for or that
 * lies on another origin, and otherwise sends the page through JobPrivate::sendPage(). restart()
 * empties both records.
 */
#include <paging_p.h>
#include <queryvalue_p.h>

#include <vantrel/core/debug.h>
#include <job_p.h>

#include <QUrlQuery>

#include <algorithm>

using namespace Vantrel2;
using namespace Qt::Literals::StringLiterals;

// Query values

QString QueryValue::encoded(const QString &value, const QByteArray &kept)
{
    // Every byte outside the unreserved set and the kept bytes is percent-encoded, so a space
    // becomes %20 rather than '+'.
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
    // Earlier values of the key are removed first, so a new page token replaces the previous one
    // instead of piling up beside it.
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

QStringList Paging::queryValues(const QUrl &url, const QString &key)
{
    // Treats '+' as a space before percent-decoding: for example, "a+b%2B" decodes to "a b+".
    const auto decoded = [](QString text) {
        text.replace(u'+', u' ');
        return QUrl::fromPercentEncoding(text.toLatin1());
    };
    QStringList values;
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString &item : query.split(u'&', Qt::SkipEmptyParts)) {
        // For an item without '=', equals is -1: left(-1) gives the whole item as the key, and the
        // value appended is empty.
        const qsizetype equals = item.indexOf(u'=');
        if (decoded(item.left(equals)) == key) {
            values.append(equals < 0 ? QString() : decoded(item.mid(equals + 1)));
        }
    }
    return values;
}

namespace {

int defaultPort(const QUrl &url)
{
    return url.scheme() == "http"_L1 ? 80 : 443;
}

} // namespace

QByteArray Paging::requestKey(const JobPrivate &job, const QUrl &url)
{
    // Qt sends the path with its segments normalised and without the fragment or user info.
    QUrl sent = job.withStandardItems(url).adjusted(QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::NormalizePathSegments);
    // An explicit default port is dropped, so a URL naming port 443 over https keys the same as
    // one naming no port.
    if (sent.port() == defaultPort(sent)) {
        sent.setPort(-1);
    }
    QStringList items = sent.query(QUrl::FullyEncoded).split(u'&', Qt::SkipEmptyParts);
    // Sorting the items makes the key independent of their order: "b=2&a=1" and "a=1&b=2" give one
    // key.
    std::sort(items.begin(), items.end());
    return sent.toEncoded(QUrl::RemoveQuery) + '?' + items.join(u'&').toLatin1();
}

bool Paging::sameOrigin(const QUrl &link, const QUrl &answered)
{
    // Each port is compared with its scheme's default filled in, so an omitted port matches the
    // same default port written out.
    return link.scheme() == answered.scheme() && link.host() == answered.host()
        && link.port(defaultPort(link)) == answered.port(defaultPort(answered));
}

void PageSequence::restart()
{
    m_tokens.clear();
    m_requests.clear();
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
    return follow(job, Paging::withPageToken(answered, *token, key), key);
}

bool PageSequence::followLink(JobPrivate &job, const QUrl &link)
{
    if (link.isEmpty()) {
        return false;
    }
    const QUrl answered = job.answeredRequest.request.url();
    // A relative link is resolved against the answered URL before its origin is checked.
    const QUrl target = answered.resolved(link);
    if (!link.isValid() || !Paging::sameOrigin(target, answered)) {
        // The job's credentials go with the request: a page elsewhere is not followed at all.
        qCWarning(logCategory).noquote() << "The page of" << answered.toDisplayString() << "names its next page at"
                                         << link.toDisplayString() << "on another origin; not following it";
        job.finishWithError(BadResponse, Job::tr("The listing is incomplete: the service named its next page on another host."));
        return false;
    }
    return follow(job, target, QStringLiteral("pageToken"));
}

bool PageSequence::follow(JobPrivate &job, const QUrl &target, const QString &key)
{
    const QUrl answered = job.answeredRequest.request.url();
    // The answered request and its own tokens are recorded first, so a page that names itself is
    // caught even on the first page of a listing.
    m_requests.insert(Paging::requestKey(job, answered));
    for (const QString &sent : Paging::queryValues(answered, key)) {
        m_tokens.insert(sent);
    }
    const QStringList tokens = Paging::queryValues(target, key);
    const QByteArray request = Paging::requestKey(job, target);
    // A repeat is either a request key already seen or any token already sent, which also catches
    // a cycle through different URLs that carry one token.
    const bool repeated = m_requests.contains(request)
        || std::any_of(tokens.cbegin(), tokens.cend(), [this](const QString &token) { return m_tokens.contains(token); });
    if (repeated) {
        qCWarning(logCategory).noquote() << "The page of" << answered.toDisplayString() << "names the page"
                                         << target.toDisplayString()
                                         << "that this listing has asked for already; the listing is incomplete";
        job.finishWithError(BadResponse, Job::tr("The listing is incomplete: the service named a page it had sent already."));
        return false;
    }
    m_requests.insert(request);
    for (const QString &token : tokens) {
        m_tokens.insert(token);
    }
    // The next page keeps the answered request's headers and attributes as they were queued; only
    // its URL is replaced.
    QNetworkRequest next = job.answeredRequest.request;
    next.setUrl(target);
    job.sendPage(next);
    return true;
}
