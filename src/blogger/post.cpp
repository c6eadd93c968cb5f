#include <vantrel/blogger/post.h>

#include "bloggerjobs_p.h"
#include "bloggerrecords_p.h"

#include <vantrel/core/debug.h>

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::Blogger::Records;

namespace {

// A coordinate of a post's location. It counts once it was read (every number, -1.0 and below
// included, is a coordinate) or set to another value than -1.0, the value of "unset".
struct Coordinate {
    double value = -1.0;
    bool present = false;

    bool operator==(const Coordinate &other) const = default;
};

// A coordinate: a JSON number (anything else, a missing one too, reads as 0.0 and as unset);
// written when it counts.
struct CoordinateCodec {
    template<typename V>
    static void read(const V &value, Coordinate &field)
    {
        using S = JsonSource<V>;
        field.present = S::isNumber(value);
        // The shortest text of a number reads back as the same number.
        field.value = field.present ? S::scalarText(value).toDouble() : 0.0;
    }
    static void write(QJsonObject &object, QLatin1StringView key, const Coordinate &field)
    {
        if (field.present) {
            object.insert(key, field.value);
        }
    }
};

// The location of a post {"name", "lat", "lng"}; the members it does not model ("span", for one)
// go back as they were read.
struct Location {
    QString name;
    Coordinate latitude;
    Coordinate longitude;
    QByteArray unmodelled;

    static constexpr auto fields()
    {
        using L = Location;
        return std::tuple{
            field("name", &L::name),
            field<CoordinateCodec>("lat", &L::latitude),
            field<CoordinateCodec>("lng", &L::longitude),
            keep(&L::unmodelled),
        };
    }
};

// Read as a nested record. Written whenever the post has a place name or a coordinate, with what
// it has; without either (a location cleared) it is left out, kept members and all, and a full
// update removes it.
struct LocationCodec : Codec<Location> {
    static void write(QJsonObject &object, QLatin1StringView key, const Location &field)
    {
        if (!field.name.isEmpty() || field.latitude.present || field.longitude.present) {
            Codec<Location>::write(object, key, field);
        }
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
                qCDebug(logCategory) << "Post metadata of type" << field.typeName() << "has no text; not sent";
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
    BlogReference blog;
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
    /// The members of the post's JSON that it does not model; an update sends them back.
    QByteArray unmodelled;

    static constexpr auto fields()
    {
        using P = Private;
        const auto after = std::tuple{
            readOnly<Member<"totalItems", CountCodec>>("replies", &P::commentsCount),
            field<TextArray>("labels", &P::labels),
            field<MetaDataCodec>("customMetaData", &P::customMetaData),
            field<LocationCodec>("location", &P::location),
            field<UrlObjects>("images", &P::images),
            readOnly("status", &P::status),
            // Checked by the readers and written by the writer.
            skip("kind"),
            keep(&P::unmodelled),
        };
        return std::tuple_cat(entryFields<P>(readOnly<UrlText>("url", &P::url)), authorFields<P>(), after);
    }

    static PostPtr read(const QJsonObject &object, const NumberTexts &texts)
    {
        auto post = PostPtr::create();
        readRecord(*post->d, object);
        keepNumberTexts(*post->d, texts);
        return post;
    }
};

Post::Post()
    : d(new Private(this))
{
}

Post::~Post() = default;

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

VANTREL_GETTER(Post, QString, id, id)
VANTREL_SETTER(Post, QString, setId, id)
VANTREL_GETTER(Post, QString, blogId, blog.id)
VANTREL_SETTER(Post, QString, setBlogId, blog.id)
VANTREL_GETTER(Post, QDateTime, published, published)
VANTREL_SETTER(Post, QDateTime, setPublished, published)
VANTREL_GETTER(Post, QDateTime, updated, updated)
VANTREL_SETTER(Post, QDateTime, setUpdated, updated)
VANTREL_GETTER(Post, QUrl, url, url)
VANTREL_SETTER(Post, QUrl, setUrl, url)
VANTREL_GETTER(Post, QString, title, title)
VANTREL_SETTER(Post, QString, setTitle, title)
VANTREL_GETTER(Post, QString, content, content)
VANTREL_SETTER(Post, QString, setContent, content)
VANTREL_GETTER(Post, QString, authorId, authorId)
VANTREL_GETTER(Post, QString, authorName, authorName)
VANTREL_GETTER(Post, QUrl, authorUrl, authorUrl)
VANTREL_GETTER(Post, QUrl, authorImageUrl, authorImageUrl)
VANTREL_GETTER(Post, quint64, commentsCount, commentsCount)
VANTREL_GETTER(Post, QStringList, labels, labels)
VANTREL_SETTER(Post, QStringList, setLabels, labels)
VANTREL_GETTER(Post, QVariant, customMetaData, customMetaData)
VANTREL_SETTER(Post, QVariant, setCustomMetaData, customMetaData)
VANTREL_GETTER(Post, QList<QUrl>, images, images)
VANTREL_SETTER(Post, QList<QUrl>, setImages, images)
VANTREL_GETTER(Post, QString, status, status)

#include <recordaccessors_p.h> // undefines the accessor macros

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
    return d->location.latitude.value;
}

void Post::setLatitude(double latitude)
{
    d->location.latitude = {latitude, latitude != -1.0};
}

double Post::longitude() const
{
    return d->location.longitude.value;
}

void Post::setLongitute(double longitude)
{
    d->location.longitude = {longitude, longitude != -1.0};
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
        qCWarning(logCategory) << "Post::toJSON() called without a post";
        return {};
    }
    return writeOfKind(*post->d, QLatin1StringView("blogger#post"));
}
