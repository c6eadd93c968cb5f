#include <vantrel/blogger/post.h>

#include "bloggerjobs_p.h"
#include "bloggerrecords_p.h"

#include "bloggerdebug_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::Blogger::Records;

namespace {

// The location of a post: a place name and a position whose coordinates count once they were read
// (every number, -1.0 and below included, is a coordinate) or set to another value than -1.0, the
// value of "unset".
struct Location {
    QString name;
    double latitude = -1.0;
    double longitude = -1.0;
    bool hasLatitude = false;
    bool hasLongitude = false;
};

// {"name", "lat", "lng"}: a missing coordinate reads as 0.0 and as unset. Written whenever the post
// has a place name or a coordinate, with what it has; without either (a location cleared) it is
// left out, and a full update removes it.
struct LocationCodec {
    template<typename V>
    static void read(const V &value, Location &field)
    {
        using S = JsonSource<V>;
        const auto object = S::toObject(value);
        field.name = S::toString(S::member(object, QLatin1StringView("name")));
        readCoordinate<S>(S::member(object, QLatin1StringView("lat")), field.latitude, field.hasLatitude);
        readCoordinate<S>(S::member(object, QLatin1StringView("lng")), field.longitude, field.hasLongitude);
    }
    static void write(QJsonObject &object, QLatin1StringView key, const Location &field)
    {
        QJsonObject location;
        insertJsonField(location, QLatin1StringView("name"), field.name);
        if (field.hasLatitude) {
            location.insert(QLatin1StringView("lat"), field.latitude);
        }
        if (field.hasLongitude) {
            location.insert(QLatin1StringView("lng"), field.longitude);
        }
        if (!location.isEmpty()) {
            object.insert(key, location);
        }
    }

private:
    template<typename S>
    static void readCoordinate(const typename S::Value &value, double &coordinate, bool &present)
    {
        present = S::isNumber(value);
        // The shortest text of a number reads back as the same number.
        coordinate = present ? S::scalarText(value).toDouble() : 0.0;
    }
};

// The service keeps a post's metadata as a text (JSON text, as a rule). Read: the text as it is.
// Written: a text as it is; a map or a list as its compact JSON text; another value as its text.
struct MetaDataCodec {
    template<typename V>
    static void read(const V &value, QVariant &field)
    {
        using S = JsonSource<V>;
        if (S::isString(value)) {
            field = S::toString(value);
        } else if constexpr (std::is_same_v<V, QJsonValue>) {
            field = value.toVariant();
        } else {
            field = S::isUndefined(value) ? QVariant() : QVariant(S::scalarText(value));
        }
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QVariant &field)
    {
        if (field.isNull()) {
            return;
        }
        switch (field.typeId()) {
        case QMetaType::QString:
            object.insert(key, field.toString());
            return;
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
        case QMetaType::QVariantList:
        case QMetaType::QStringList:
            object.insert(key, QString::fromUtf8(QJsonDocument::fromVariant(field).toJson(QJsonDocument::Compact)));
            return;
        default:
            if (field.canConvert<QString>()) {
                object.insert(key, field.toString());
            } else {
                qCDebug(VANTREL_BLOGGER_LOG) << "Post metadata of type" << field.typeName() << "has no text; not sent";
            }
        }
    }
};

} // namespace

class Post::Private
{
public:
    explicit Private(Post *post)
        : owner(post)
    {
    }

    Post *const owner;
    QString id;
    QString blogId;
    QDateTime published;
    QDateTime updated;
    QUrl url;
    QString title;
    QString content;
    QString authorId;
    QString authorName;
    QUrl authorUrl;
    QUrl authorImageUrl;
    quint64 commentsCount = 0;
    QStringList labels;
    QVariant customMetaData;
    Location location;
    QList<QUrl> images;
    QString status;

    static constexpr auto fields()
    {
        using P = Private;
        const auto before = std::tuple{
            field("id", &P::id),
            entityTagField<P>(),
            field<Member<"id", Codec<QString>>>("blog", &P::blogId),
            field("published", &P::published),
            field("updated", &P::updated),
            readOnly<UrlCodec>("url", &P::url),
            field<TextAlways>("title", &P::title),
            field<TextAlways>("content", &P::content),
        };
        const auto after = std::tuple{
            readOnly<Member<"totalItems", CountCodec>>("replies", &P::commentsCount),
            field<TextArray>("labels", &P::labels),
            field<MetaDataCodec>("customMetaData", &P::customMetaData),
            field<LocationCodec>("location", &P::location),
            field<UrlObjects>("images", &P::images),
            readOnly("status", &P::status),
        };
        return std::tuple_cat(before, authorFields<P>(), after);
    }

    static PostPtr read(const QJsonObject &object)
    {
        auto post = PostPtr::create();
        readRecord(*post->d, object);
        return post;
    }
};

Post::Post()
    : d(new Private(this))
{
}

Post::~Post() = default;

VANTREL_BLOGGER_PROPERTY(Post, QString, id, setId)
VANTREL_BLOGGER_PROPERTY(Post, QString, blogId, setBlogId)
VANTREL_BLOGGER_PROPERTY(Post, QDateTime, published, setPublished)
VANTREL_BLOGGER_PROPERTY(Post, QDateTime, updated, setUpdated)
VANTREL_BLOGGER_PROPERTY(Post, QUrl, url, setUrl)
VANTREL_BLOGGER_PROPERTY(Post, QString, title, setTitle)
VANTREL_BLOGGER_PROPERTY(Post, QString, content, setContent)
VANTREL_BLOGGER_GETTER(Post, QString, authorId)
VANTREL_BLOGGER_GETTER(Post, QString, authorName)
VANTREL_BLOGGER_GETTER(Post, QUrl, authorUrl)
VANTREL_BLOGGER_GETTER(Post, QUrl, authorImageUrl)
VANTREL_BLOGGER_GETTER(Post, quint64, commentsCount)
VANTREL_BLOGGER_PROPERTY(Post, QStringList, labels, setLabels)
VANTREL_BLOGGER_PROPERTY(Post, QVariant, customMetaData, setCustomMetaData)
VANTREL_BLOGGER_PROPERTY(Post, QList<QUrl>, images, setImages)
VANTREL_BLOGGER_GETTER(Post, QString, status)

QString Post::location() const
{
    return d->location.name;
}

void Post::setLocation(const QString &location)
{
    d->location.name = location;
}

double Post::latitude() const
{
    return d->location.latitude;
}

void Post::setLatitude(double latitude)
{
    d->location.latitude = latitude;
    d->location.hasLatitude = latitude != -1.0;
}

double Post::longitude() const
{
    return d->location.longitude;
}

void Post::setLongitute(double longitude)
{
    d->location.longitude = longitude;
    d->location.hasLongitude = longitude != -1.0;
}

PostPtr Post::fromJSON(const QByteArray &jsonData)
{
    return readOfKind(jsonData, QLatin1StringView("blogger#post"), &Private::read);
}

ObjectsList Post::fromJSONFeed(const QByteArray &jsonData, FeedData &feedData)
{
    return PageReader::posts(jsonData, feedData, {}).value_or(ObjectsList());
}

std::optional<ObjectsList> PageReader::posts(const QByteArray &jsonData, FeedData &feed,
                                             const Paging::NextPageToken &nextPage)
{
    return readListOfKind(jsonData, QLatin1StringView("blogger#postList"), &Post::Private::read,
                          BloggerService::Internal::tokenPaging(feed, nextPage));
}

QByteArray Post::toJSON(const PostPtr &post)
{
    if (!post) {
        qCWarning(VANTREL_BLOGGER_LOG) << "Post::toJSON() called without a post";
        return {};
    }
    return writeOfKind(*post->d, QLatin1StringView("blogger#post"));
}
