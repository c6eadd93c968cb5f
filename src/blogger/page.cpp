/*
 * Maps Page to and from the service's JSON through a field table. Private::fields() pairs each
 * JSON member with its storage. readRecord fills a new Page from that table, and writeOfKind
 * writes the same table back. JSON members the table does not name are caught whole into
 * unmodelled, so an update returns them. The readers first check the body's kind and only then
 * read the members.
 */
#include <vantrel/blogger/page.h>

#include "bloggerjobs_p.h"
#include "bloggerrecords_p.h"

#include <vantrel/core/debug.h>

using namespace Vantrel2;
using namespace Vantrel2::Blogger;
using namespace Vantrel2::Blogger::Records;

template<>
struct Vantrel2::JsonFields::EnumTexts<Page::Status> {
    // The entries line up with the Status values 0 to 3, and UnknownStatus has an empty text.
    static constexpr QLatin1StringView texts[] = {QLatin1StringView(), QLatin1StringView("DRAFT"),
                                                  QLatin1StringView("LIVE"), QLatin1StringView("IMPORTED")};
};

namespace {

// Read from the exact texts; only a draft or a live page is sent with its state (the service sets
// "IMPORTED" itself).
struct PageStatusCodec : Codec<Page::Status> {
    static void write(QJsonObject &object, QLatin1StringView key, Page::Status field)
    {
        // UnknownStatus and Imported leave the key out entirely. For example, a page read as
        // "IMPORTED" and then updated sends no "status" member.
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

    // This is the Page that owns this data; it is fixed at construction.
    Page *const owner;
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
    Page::Status status = Page::UnknownStatus;
    /// The members of the page's JSON that it does not model; an update sends them back.
    QByteArray unmodelled;

    // The field order is the entry fields (with url through UrlTextAlways), then the author
    // fields, then the ones below. keep comes last and takes whatever the earlier fields did not
    // name.
    static constexpr auto fields()
    {
        using P = Private;
        const auto after = std::tuple{
            field<PageStatusCodec>("status", &P::status),
            // Checked by the readers and written by the writer.
            skip("kind"),
            keep(&P::unmodelled),
        };
        return std::tuple_cat(entryFields<P>(field<UrlTextAlways>("url", &P::url)), authorFields<P>(), after);
    }

    static PagePtr read(const QJsonObject &object, const NumberTexts &texts)
    {
        auto page = PagePtr::create();
        // readRecord fills the new page's private data straight from the table.
        readRecord(*page->d, object);
        keepNumberTexts(*page->d, texts);
        return page;
    }
};

Page::Page()
    : d(new Private(this))
{
}

Page::~Page() = default;

#include <recordaccessors_p.h> // defines VANTREL_GETTER and VANTREL_SETTER

VANTREL_GETTER(Page, QString, id, id)
VANTREL_SETTER(Page, QString, setId, id)
VANTREL_GETTER(Page, QString, blogId, blog.id)
VANTREL_SETTER(Page, QString, setBlogId, blog.id)
VANTREL_GETTER(Page, QDateTime, published, published)
VANTREL_SETTER(Page, QDateTime, setPublished, published)
VANTREL_GETTER(Page, QDateTime, updated, updated)
VANTREL_SETTER(Page, QDateTime, setUpdated, updated)
VANTREL_GETTER(Page, QUrl, url, url)
VANTREL_SETTER(Page, QUrl, setUrl, url)
VANTREL_GETTER(Page, QString, title, title)
VANTREL_SETTER(Page, QString, setTitle, title)
VANTREL_GETTER(Page, QString, content, content)
VANTREL_SETTER(Page, QString, setContent, content)
VANTREL_GETTER(Page, QString, authorId, authorId)
VANTREL_GETTER(Page, QString, authorName, authorName)
VANTREL_GETTER(Page, QUrl, authorUrl, authorUrl)
VANTREL_GETTER(Page, QUrl, authorImageUrl, authorImageUrl)
VANTREL_GETTER(Page, Page::Status, status, status)
VANTREL_SETTER(Page, Page::Status, setStatus, status)

#include <recordaccessors_p.h> // undefines the accessor macros

PagePtr Page::fromJSON(const QByteArray &jsonData)
{
    // A body of any other kind, or one that is not an object, returns a null pointer.
    return readOfKind(jsonData, QLatin1StringView("blogger#page"), &Private::read);
}

ObjectsList Page::fromJSONFeed(const QByteArray &jsonData)
{
    // value_or turns a failed read into an empty list, so this caller cannot tell a failure from a
    // blog with no pages. PageReader::pages keeps the optional for the fetch job.
    return PageReader::pages(jsonData).value_or(ObjectsList());
}

std::optional<ObjectsList> PageReader::pages(const QByteArray &jsonData)
{
    // unpaged means a page token in the list is not followed.
    return readListOfKind(jsonData, QLatin1StringView("blogger#pageList"), &Page::Private::read, unpaged);
}

QByteArray Page::toJSON(const PagePtr &page)
{
    // A null page logs a warning and returns an empty body rather than dereferencing.
    if (!page) {
        qCWarning(logCategory) << "Page::toJSON() called without a page";
        return {};
    }
    return writeOfKind(*page->d, QLatin1StringView("blogger#page"));
}
