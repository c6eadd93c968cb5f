/*
 * Reads blogs from the service's JSON. Private holds the fields, and fields() lists, for each
 * field, the JSON member it is read from and, for some, a codec type. Private::read() makes a blog
 * and fills it through readRecord() from one JSON object. fromJSON() reads a single blog of kind
 * "blogger#blog"; fromJSONFeed() and PageReader::blogs() read the objects of a "blogger#blogList",
 * and the accessors are generated by macros.
 */
#include <vantrel/blogger/blog.h>

#include "bloggerjobs_p.h"
#include "bloggerrecords_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::Blogger::Records;

namespace {

// The service gives a blog's metadata as JSON text: read as the map or list it holds.
struct ParsedMetaData {
    // The value is parsed a second time as JSON. For example, "{\"a\":1}" gives a map with a→1 and
    // "[1,2]" gives a list; text that is not JSON, or is empty, gives a null QVariant.
    template<typename V>
    static void read(const V &value, QVariant &field)
    {
        const QString text = JsonSource<V>::toString(value);
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        field = document.isNull() ? QVariant() : document.toVariant();
    }
};

} // namespace

class Blog::Private
{
public:
    QString id;
    QString name;
    QString description;
    QDateTime published;
    QDateTime updated;
    QUrl url;
    quint64 postsCount = 0;
    quint64 pagesCount = 0;
    QString language;
    QString languageVariant;
    QString country;
    QVariant customMetaData;

    static constexpr auto fields()
    {
        using P = Private;
        // Three entries read the same "locale" member, each taking a different sub-member, and
        // "posts" and "pages" each take their "totalItems" sub-member. All entries are read-only,
        // so a blog is never written back.
        return std::tuple{
            readOnly("id", &P::id),
            readOnly("name", &P::name),
            readOnly("description", &P::description),
            readOnly("published", &P::published),
            readOnly("updated", &P::updated),
            readOnly<UrlText>("url", &P::url),
            readOnly<Member<"totalItems", CountCodec>>("posts", &P::postsCount),
            readOnly<Member<"totalItems", CountCodec>>("pages", &P::pagesCount),
            readOnly<Member<"language", Codec<QString>>>("locale", &P::language),
            readOnly<Member<"variant", Codec<QString>>>("locale", &P::languageVariant),
            readOnly<Member<"country", Codec<QString>>>("locale", &P::country),
            readOnly<ParsedMetaData>("customMetaData", &P::customMetaData),
        };
    }

    static BlogPtr read(const QJsonObject &object)
    {
        // The shared pointer is created first and then filled in place.
        auto blog = BlogPtr::create();
        readRecord(*blog->d, object);
        return blog;
    }
};

Blog::Blog()
    : d(new Private)
{
}

Blog::~Blog() = default;

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

VANTREL_GETTER(Blog, QString, id, id)
VANTREL_GETTER(Blog, QString, name, name)
VANTREL_GETTER(Blog, QString, description, description)
VANTREL_GETTER(Blog, QDateTime, published, published)
VANTREL_GETTER(Blog, QDateTime, updated, updated)
VANTREL_GETTER(Blog, QUrl, url, url)
VANTREL_GETTER(Blog, quint64, postsCount, postsCount)
VANTREL_GETTER(Blog, quint64, pagesCount, pagesCount)
VANTREL_GETTER(Blog, QString, language, language)
VANTREL_GETTER(Blog, QString, country, country)
VANTREL_GETTER(Blog, QString, languageVariant, languageVariant)
VANTREL_GETTER(Blog, QVariant, customMetaData, customMetaData)

#include <recordaccessors_p.h> // undefines the accessor macros

BlogPtr Blog::fromJSON(const QByteArray &jsonData)
{
    return readOfKind(jsonData, QLatin1StringView("blogger#blog"), &Private::read);
}

ObjectsList Blog::fromJSONFeed(const QByteArray &jsonData)
{
    // Any failure to read the list gives an empty list instead of nullopt.
    return PageReader::blogs(jsonData).value_or(ObjectsList());
}

std::optional<ObjectsList> PageReader::blogs(const QByteArray &jsonData)
{
    return readListOfKind(jsonData, QLatin1StringView("blogger#blogList"), &Blog::Private::read, unpaged);
}
