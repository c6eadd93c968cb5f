// The codecs and checks that the libraries' record tables share, beside the field engine: texts
// written always, lists of texts, links, and the "kind" member that names what a JSON object is.
//
// In-tree only, as the engine (Vantrel::CorePrivate).
#pragma once

#include <jsonfields_p.h>
#include <jsonsource_p.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QStringList>
#include <QUrl>

namespace Vantrel2::JsonFields {

/// A text that also takes a number or a boolean as its text (ScalarText), written always, the
/// empty text included.
struct ScalarTextAlways : ScalarText {
    static void write(QJsonObject &object, QLatin1StringView key, const QString &field)
    {
        object.insert(key, field);
    }
};

/// A list of texts: every element of the array adds its text (a non-text adds an empty one);
/// written as an array when not empty.
struct TextArray : TextList {
    static void write(QJsonObject &object, QLatin1StringView key, const QStringList &field)
    {
        if (!field.isEmpty()) {
            object.insert(key, QJsonArray::fromStringList(field));
        }
    }
};

/// A link: the text of a JSON string taken as a URL (anything else reads as an empty one);
/// written in its encoded form when not empty.
struct UrlText {
    template<typename V>
    static void read(const V &value, QUrl &field)
    {
        using S = JsonSource<V>;
        field = S::isString(value) ? QUrl(S::toString(value)) : QUrl();
    }
    static void write(QJsonObject &object, QLatin1StringView key, const QUrl &field)
    {
        if (!field.isEmpty()) {
            object.insert(key, field.toString(QUrl::FullyEncoded));
        }
    }
};

/// A link written always, an empty one as the empty text.
struct UrlTextAlways : UrlText {
    static void write(QJsonObject &object, QLatin1StringView key, const QUrl &field)
    {
        object.insert(key, field.toString(QUrl::FullyEncoded));
    }
};

/// Whether @p object (of the source @p S) has the member "kind" with exactly the text @p kind.
template<typename S>
bool hasKind(const typename S::Object &object, QLatin1StringView kind)
{
    const QLatin1StringView kinds[] = {kind};
    return S::indexOf(S::member(object, QLatin1StringView("kind")), kinds, 0) == 0;
}

/// Whether @p object (Qt's) has the member "kind" with exactly the text @p kind.
inline bool hasKind(const QJsonObject &object, QLatin1StringView kind)
{
    return hasKind<JsonSource<QJsonValue>>(object, kind);
}

/// Whether @p json is a JSON document holding an object; @p object is then that object.
inline bool parseObject(const QByteArray &json, QJsonObject &object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return false;
    }
    object = document.object();
    return true;
}

/// Whether @p json is a JSON object whose "kind" is @p kind; @p object is then that object.
inline bool parseObjectOfKind(const QByteArray &json, QLatin1StringView kind, QJsonObject &object)
{
    return parseObject(json, object) && hasKind(object, kind);
}

} // namespace Vantrel2::JsonFields
