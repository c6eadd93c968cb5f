#include <vantrel/blogger/comment.h>

#include "bloggerjobs_p.h"
#include "bloggerrecords_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::Blogger::Records;

class Comment::Private
{
public:
    QString id;
    QString postId;
    QString blogId;
    QDateTime published;
    QDateTime updated;
    QString content;
    QString authorId;
    QString authorName;
    QUrl authorUrl;
    QUrl authorImageUrl;
    QString inReplyTo;
    QString status;

    static constexpr auto fields()
    {
        using P = Private;
        const auto before = std::tuple{
            readOnly("id", &P::id),
            readOnly<Member<"id", Codec<QString>>>("post", &P::postId),
            readOnly<Member<"id", Codec<QString>>>("blog", &P::blogId),
            readOnly("published", &P::published),
            readOnly("updated", &P::updated),
            readOnly("content", &P::content),
        };
        const auto after = std::tuple{
            readOnly<Member<"id", Codec<QString>>>("inReplyTo", &P::inReplyTo),
            readOnly("status", &P::status),
        };
        return std::tuple_cat(before, authorFields<P>(), after);
    }

    static CommentPtr read(const QJsonObject &object)
    {
        auto comment = CommentPtr::create();
        readRecord(*comment->d, object);
        return comment;
    }
};

Comment::Comment()
    : d(new Private)
{
}

Comment::~Comment() = default;

VANTREL_BLOGGER_PROPERTY(Comment, QString, id, setId)
VANTREL_BLOGGER_PROPERTY(Comment, QString, postId, setPostId)
VANTREL_BLOGGER_PROPERTY(Comment, QString, blogId, setBlogId)
VANTREL_BLOGGER_PROPERTY(Comment, QDateTime, published, setPublished)
VANTREL_BLOGGER_PROPERTY(Comment, QDateTime, updated, setUpdated)
VANTREL_BLOGGER_PROPERTY(Comment, QString, content, setContent)
VANTREL_BLOGGER_PROPERTY(Comment, QString, authorId, setAuthorId)
VANTREL_BLOGGER_PROPERTY(Comment, QString, authorName, setAuthorName)
VANTREL_BLOGGER_PROPERTY(Comment, QUrl, authorUrl, setAuthorUrl)
VANTREL_BLOGGER_PROPERTY(Comment, QUrl, authorImageUrl, setAuthorImageUrl)
VANTREL_BLOGGER_PROPERTY(Comment, QString, inReplyTo, setInReplyTo)
VANTREL_BLOGGER_PROPERTY(Comment, QString, status, setStatus)

CommentPtr Comment::fromJSON(const QByteArray &jsonData)
{
    return readOfKind(jsonData, QLatin1StringView("blogger#comment"), &Private::read);
}

ObjectsList Comment::fromJSONFeed(const QByteArray &jsonData, FeedData &feedData)
{
    return PageReader::comments(jsonData, feedData, {}).value_or(ObjectsList());
}

std::optional<ObjectsList> PageReader::comments(const QByteArray &jsonData, FeedData &feed,
                                                const Paging::NextPageToken &nextPage)
{
    return readListOfKind(jsonData, QLatin1StringView("blogger#commentList"), &Comment::Private::read,
                          BloggerService::Internal::tokenPaging(feed, nextPage));
}
