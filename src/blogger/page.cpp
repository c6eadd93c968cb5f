#include <vantrel/blogger/page.h>

#include "bloggerjobs_p.h"
#include "bloggerrecords_p.h"

#include "bloggerdebug_p.h"

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::Blogger::Records;

template<>
struct Vantrel2::JsonFields::EnumTexts<Page::Status> {
    static constexpr QLatin1StringView texts[] = {QLatin1StringView(), QLatin1StringView("DRAFT"),
                                                  QLatin1StringView("LIVE"), QLatin1StringView("IMPORTED")};
};

namespace {

// Read from the exact texts; only a draft or a live page is sent with its state (the service sets
// "IMPORTED" itself).
struct PageStatusCodec : Codec<Page::Status> {
    static void write(QJsonObject &object, QLatin1StringView key, Page::Status field)
    {
        if (field == Page::Draft || field == Page::Live) {
            Codec<Page::Status>::write(object, key, field);
        }
    }
};

} // namespace

class Page::Private
{
public:
    explicit Private(Page *page)
        : owner(page)
    {
    }

    Page *const owner;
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
    Page::Status status = Page::UnknownStatus;

    static constexpr auto fields()
    {
        using P = Private;
        const auto before = std::tuple{
            field("id", &P::id),
            entityTagField<P>(),
            field<Member<"id", Codec<QString>>>("blog", &P::blogId),
            field("published", &P::published),
            field("updated", &P::updated),
            field<UrlAlways>("url", &P::url),
            field<TextAlways>("title", &P::title),
            field<TextAlways>("content", &P::content),
        };
        const auto after = std::tuple{
            field<PageStatusCodec>("status", &P::status),
        };
        return std::tuple_cat(before, authorFields<P>(), after);
    }

    static PagePtr read(const QJsonObject &object)
    {
        auto page = PagePtr::create();
        readRecord(*page->d, object);
        return page;
    }
};

Page::Page()
    : d(new Private(this))
{
}

Page::~Page() = default;

VANTREL_BLOGGER_PROPERTY(Page, QString, id, setId)
VANTREL_BLOGGER_PROPERTY(Page, QString, blogId, setBlogId)
VANTREL_BLOGGER_PROPERTY(Page, QDateTime, published, setPublished)
VANTREL_BLOGGER_PROPERTY(Page, QDateTime, updated, setUpdated)
VANTREL_BLOGGER_PROPERTY(Page, QUrl, url, setUrl)
VANTREL_BLOGGER_PROPERTY(Page, QString, title, setTitle)
VANTREL_BLOGGER_PROPERTY(Page, QString, content, setContent)
VANTREL_BLOGGER_GETTER(Page, QString, authorId)
VANTREL_BLOGGER_GETTER(Page, QString, authorName)
VANTREL_BLOGGER_GETTER(Page, QUrl, authorUrl)
VANTREL_BLOGGER_GETTER(Page, QUrl, authorImageUrl)
VANTREL_BLOGGER_PROPERTY(Page, Page::Status, status, setStatus)

PagePtr Page::fromJSON(const QByteArray &jsonData)
{
    return readOfKind(jsonData, QLatin1StringView("blogger#page"), &Private::read);
}

ObjectsList Page::fromJSONFeed(const QByteArray &jsonData)
{
    return PageReader::pages(jsonData).value_or(ObjectsList());
}

std::optional<ObjectsList> PageReader::pages(const QByteArray &jsonData)
{
    return readListOfKind(jsonData, QLatin1StringView("blogger#pageList"), &Page::Private::read, unpaged);
}

QByteArray Page::toJSON(const PagePtr &page)
{
    if (!page) {
        qCWarning(VANTREL_BLOGGER_LOG) << "Page::toJSON() called without a page";
        return {};
    }
    return writeOfKind(*page->d, QLatin1StringView("blogger#page"));
}
