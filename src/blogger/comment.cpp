/*
 * Models one Blogger comment and reads it from the service's JSON. Private holds the values, along
 * with a field table that readRecord() walks; every entry is readOnly, so the record is read and
 * never written back. fromJSON() reads a single "blogger#comment" object. The list readers take
 * the "items" of a "blogger#commentList", handing its page token to the paging step first.
 */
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
        // The post, blog and inReplyTo ids sit in nested objects ("post": {"id": ...}); Member
        // reads only that inner "id".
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

    // Each call makes a fresh Comment and fills its Private from @p object through the field
    // table.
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

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

VANTREL_GETTER(Comment, QString, id, id)
VANTREL_SETTER(Comment, QString, setId, id)
VANTREL_GETTER(Comment, QString, postId, postId)
VANTREL_SETTER(Comment, QString, setPostId, postId)
VANTREL_GETTER(Comment, QString, blogId, blogId)
VANTREL_SETTER(Comment, QString, setBlogId, blogId)
VANTREL_GETTER(Comment, QDateTime, published, published)
VANTREL_SETTER(Comment, QDateTime, setPublished, published)
VANTREL_GETTER(Comment, QDateTime, updated, updated)
VANTREL_SETTER(Comment, QDateTime, setUpdated, updated)
VANTREL_GETTER(Comment, QString, content, content)
VANTREL_SETTER(Comment, QString, setContent, content)
VANTREL_GETTER(Comment, QString, authorId, authorId)
VANTREL_SETTER(Comment, QString, setAuthorId, authorId)
VANTREL_GETTER(Comment, QString, authorName, authorName)
VANTREL_SETTER(Comment, QString, setAuthorName, authorName)
VANTREL_GETTER(Comment, QUrl, authorUrl, authorUrl)
VANTREL_SETTER(Comment, QUrl, setAuthorUrl, authorUrl)
VANTREL_GETTER(Comment, QUrl, authorImageUrl, authorImageUrl)
VANTREL_SETTER(Comment, QUrl, setAuthorImageUrl, authorImageUrl)
VANTREL_GETTER(Comment, QString, inReplyTo, inReplyTo)
VANTREL_SETTER(Comment, QString, setInReplyTo, inReplyTo)
VANTREL_GETTER(Comment, QString, status, status)
VANTREL_SETTER(Comment, QString, setStatus, status)

#include <recordaccessors_p.h> // undefines the accessor macros

CommentPtr Comment::fromJSON(const QByteArray &jsonData)
{
    // JSON that holds no object of this kind, such as a list or broken text, gives a null pointer,
    // not an empty Comment.
    return readOfKind(jsonData, QLatin1StringView("blogger#comment"), &Private::read);
}

ObjectsList Comment::fromJSONFeed(const QByteArray &jsonData, FeedData &feedData)
{
    // With no paging callback, only the feed's continuation URL records the next page; a reply
    // that is not a comment list gives an empty list, the same as a list with no items.
    return PageReader::comments(jsonData, feedData, {}).value_or(ObjectsList());
}

std::optional<ObjectsList> PageReader::comments(const QByteArray &jsonData, FeedData &feed,
                                                const Paging::NextPageToken &nextPage)
{
    // tokenPaging runs on the list object before its items are read, setting feed.continuationUrl
    // when "nextPageToken" is not empty.
    return readListOfKind(jsonData, QLatin1StringView("blogger#commentList"), &Comment::Private::read,
                          BloggerService::Internal::tokenPaging(feed, nextPage));
}
