// The codecs of the Blogger records on the core's JSON field engine, and the readers' common steps.
#pragma once

#include <vantrel/core/object.h>

#include <jsoncodecs_p.h>
#include <jsonfields_p.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>
#include <QUrl>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>

namespace Vantrel2::Blogger::Records {

using namespace Vantrel2::JsonFields;

/// A member name as a template argument.
template<std::size_t N>
struct Key {
    char text[N];
    constexpr Key(const char (&name)[N]) { std::copy_n(name, N, text); }
    QLatin1StringView view() const { return QLatin1StringView(text, qsizetype(N - 1)); }
};

/// The member @p K of an object, read with @p Inner ("author" then "displayName"); written as an
/// object holding that member, only when @p Inner writes it.
template<Key K, typename Inner>
struct Member {
    template<typename V>
    static void read(const V &value, auto &field)
    {
        using S = JsonSource<V>;
        Inner::read(S::member(S::toObject(value), K.view()), field);
    }
    static void write(QJsonObject &object, QLatin1StringView key, const auto &field)
    {
        QJsonObject nested;
        Inner::write(nested, K.view(), field);
        if (!nested.isEmpty()) {
            object.insert(key, nested);
        }
    }
};

/// A count, 64 bits wide: a whole JSON number or a text holding one (the service writes its
/// 64-bit counts as texts, some counts as numbers); anything else, a negative count too, reads as
/// 0. Never written.
struct CountCodec {
    template<typename V>
    static void read(const V &value, quint64 &field)
    {
        using S = JsonSource<V>;
        bool ok = false;
        const QString text = S::isString(value) ? S::toString(value).trimmed()
                                                : (S::isNumber(value) ? S::scalarText(value) : QString());
        const qulonglong count = text.toULongLong(&ok);
        field = ok ? count : 0;
    }
};

/// The entity tag of the resource that a record belongs to (Object::etag()): the record's member
/// `owner` points at it. The service sets it; a full update sends it back as it was read.
template<typename P>
constexpr auto entityTagField()
{
    return field(
        "etag", [](const P &p) { return p.owner->etag(); }, [](P &p, const QString &etag) { p.owner->setEtag(etag); });
}

/// A list of addresses kept as objects {"url": ...}: every element adds one address (an element
/// without "url" an empty one); written as such objects when not empty.
struct UrlObjects {
    template<typename V>
    static void read(const V &value, QList<QUrl> &field)
    {
        using S = JsonSource<V>;
        field.clear();
        S::forEachElement(value, [&field](const auto &element) {
            QUrl url;
            UrlText::read(S::member(S::toObject(element), QLatin1StringView("url")), url);
            field.append(url);
        });
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QList<QUrl> &field)
    {
        if (field.isEmpty()) {
            return;
        }
        QJsonArray array;
        for (const QUrl &url : field) {
            array.append(QJsonObject{{QLatin1StringView("url"), url.toString(QUrl::FullyEncoded)}});
        }
        object.insert(key, array);
    }
};

/// The blog that a post or a page belongs to (the object "blog": {"id"}); the members it does not
/// model go back as they were read.
struct BlogReference {
    QString id;
    QByteArray unmodelled;

    static constexpr auto fields()
    {
        return std::tuple{
            field("id", &BlogReference::id),
            keep(&BlogReference::unmodelled),
        };
    }
};

/// The fields that lead the tables of a post and of a page ("id", "etag", "blog", "published",
/// "updated", the address, "title" and "content"), for a record with the members id, blog,
/// published, updated, url, title and content; @p url is the address's field, which the two
/// records write differently.
template<typename P, typename UrlField>
constexpr auto entryFields(UrlField url)
{
    return std::tuple{
        field("id", &P::id),
        entityTagField<P>(),
        field("blog", &P::blog),
        field("published", &P::published),
        field("updated", &P::updated),
        url,
        field<TextAlways>("title", &P::title),
        field<TextAlways>("content", &P::content),
    };
}

/// The fields of the author of a post, page or comment (the object "author": "id",
/// "displayName", "url" and "image" "url"), read only, for a record with the members authorId,
/// authorName, authorUrl and authorImageUrl.
template<typename P>
constexpr auto authorFields()
{
    return std::tuple{
        readOnly<Member<"id", Codec<QString>>>("author", &P::authorId),
        readOnly<Member<"displayName", Codec<QString>>>("author", &P::authorName),
        readOnly<Member<"url", UrlText>>("author", &P::authorUrl),
        readOnly<Member<"image", Member<"url", UrlText>>>("author", &P::authorImageUrl),
    };
}

/// Whether the reader @p Read takes the texts of the numbers of the reply (NumberTexts) beside the
/// object: a reader of a record that keeps what it does not model gives them to its record.
template<typename Read>
constexpr bool takesNumberTexts = std::is_invocable_v<Read, const QJsonObject &, const NumberTexts &>;

/// @p read called with @p object, and with @p texts when it takes them.
template<typename Read>
auto readWithTexts(Read read, const QJsonObject &object, const NumberTexts &texts)
{
    if constexpr (takesNumberTexts<Read>) {
        return read(object, texts);
    } else {
        return read(object);
    }
}

/// Every element of the list's "items", read by @p read (a QJsonObject, and the number texts of
/// the reply where it takes them, to a shared pointer), in order; an element that is not an object
/// reads as an empty one.
template<typename Read>
ObjectsList readItems(const QJsonObject &list, Read read, const NumberTexts &texts)
{
    ObjectsList items;
    const QJsonArray array = list.value(QLatin1StringView("items")).toArray();
    for (const QJsonValue &element : array) {
        items.append(readWithTexts(read, element.toObject(), texts));
    }
    return items;
}

/// The object of kind @p kind that @p jsonData holds, read by @p read (readItems()); null when it
/// holds no such object.
template<typename Read>
auto readOfKind(const QByteArray &jsonData, QLatin1StringView kind, Read read)
    -> decltype(readWithTexts(read, QJsonObject(), NumberTexts()))
{
    QJsonObject object;
    if (!parseObjectOfKind(jsonData, kind, object)) {
        return {};
    }
    // The reply is scanned for the texts only for a reader that takes them.
    return readWithTexts(read, object, takesNumberTexts<Read> ? NumberTexts(jsonData) : NumberTexts());
}

/// The items (readItems()) of the list of kind @p kind that @p jsonData holds; nothing (not even
/// an empty list) when it holds no such list. @p readPaging is first handed the list object.
template<typename Read, typename ReadPaging>
std::optional<ObjectsList> readListOfKind(const QByteArray &jsonData, QLatin1StringView kind, Read read,
                                          ReadPaging readPaging)
{
    QJsonObject object;
    if (!parseObjectOfKind(jsonData, kind, object)) {
        return std::nullopt;
    }
    readPaging(object);
    return readItems(object, read, takesNumberTexts<Read> ? NumberTexts(jsonData) : NumberTexts());
}

/// A list that comes in one reply: nothing to page.
inline void unpaged(const QJsonObject &)
{
}

/// @p record written as a compact JSON document of kind @p kind.
template<typename Record>
QByteArray writeOfKind(const Record &record, QLatin1StringView kind)
{
    QJsonObject object = writeRecord(record);
    object.insert(QLatin1StringView("kind"), kind);
    return writeJsonText(record, object);
}

} // namespace Vantrel2::Blogger::Records
