// The pages of a listing: how a fetch job asks for the page after the one it was answered.
//
// The next page is the request that was answered, exactly as the job queued it (its headers, its
// query), with the page token replaced or added, or the link the service names when that link
// stays on the origin of the answered request. It goes out at once, before the job converts the
// items of the page in hand, so that the conversion overlaps the transfer of the next page.
//
// An empty page token is the last page. A page that names a page this listing has asked for
// already ends the job with BadResponse, "the listing is incomplete": a service that hands out
// the same page again cannot keep a job running for ever, nor pass a cut listing off as whole.
// Pages are compared by the request they make, as dispatch sends it (a fragment, a default
// port, a stray '&', "//" or "." in the path, the order of the query items make no other
// request), and a page token inside a link counts as a token sent. The items of the pages read
// stay with the job (FetchJobPrivate).
//
// In-tree only: the project's libraries reach it through the build-only target Vantrel::CorePrivate.
#pragma once

#include <vantrel/vantrelcore_export.h>

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace Vantrel2 {

class JobPrivate;

/// The paging state of one listing (FetchJobPrivate::pages): the tokens it has sent and the
/// links it has fetched.
class VANTRELCORE_EXPORT PageSequence
{
public:
    /// Forgets the pages of the run so far: the listing starts over from its first page.
    void restart();

    /// Asks for the page named by @p token, "nextPageToken" of the page that @p job was just
    /// answered (none or empty: the page was the last). The request is the answered one with its
    /// item @p key set to the token (Paging::withPageToken()). A token or a request sent before
    /// ends the job with BadResponse. True when the request went out; false when the listing
    /// ends (see Job::isRunning() for how).
    bool followToken(JobPrivate &job, const std::optional<QString> &token, const QString &key = QStringLiteral("pageToken"));

    /// Asks for the page at @p link, the "nextLink" of the page that @p job was just answered
    /// (empty: the page was the last). A link to another scheme, host or port than the answered
    /// request's ends the job with BadResponse, and nothing is sent there; so does a link to a
    /// request sent before, or one whose "pageToken" was sent before. True when the request went
    /// out; false when the listing ends (see Job::isRunning() for how).
    bool followLink(JobPrivate &job, const QUrl &link);

private:
    // Records the request @p job was answered, then sends @p target unless it repeats a page.
    bool follow(JobPrivate &job, const QUrl &target, const QString &key);

    // The page tokens sent, as the service reads them.
    QSet<QString> m_tokens;
    // The requests sent (Paging::requestKey()).
    QSet<QByteArray> m_requests;
};

namespace Paging {

/// What a page reader calls with the page's "nextPageToken" (none on the last page) before it
/// reads the page's items: a job hands it to PageSequence::followToken().
using NextPageToken = std::function<void(const std::optional<QString> &token)>;

/// @p url with its page token @p key set to @p token, last in the query (any earlier one goes):
/// the way a next page's URL is made.
VANTRELCORE_EXPORT QUrl withPageToken(const QUrl &url, const QString &token,
                                      const QString &key = QStringLiteral("pageToken"));

/// The values of the query items @p key of @p url as the service reads them: a '+' is a
/// space, then the "%xx" escapes are decoded.
VANTRELCORE_EXPORT QStringList queryValues(const QUrl &url, const QString &key);

/// What identifies the request @p job makes of @p url: its address as dispatch sends it
/// (JobPrivate::withStandardItems()), normalised as it goes on the wire, with the query items
/// in a fixed order. Two addresses with the same key ask the service for the same thing.
VANTRELCORE_EXPORT QByteArray requestKey(const JobPrivate &job, const QUrl &url);

/// Whether @p link has the scheme, host and port of @p answered (the default port of the scheme
/// counting as given).
VANTRELCORE_EXPORT bool sameOrigin(const QUrl &link, const QUrl &answered);

} // namespace Paging

} // namespace Vantrel2
