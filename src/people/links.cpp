// Web and calendar addresses, photos and cover photos.
#include <vantrel/people/url.h>
#include <vantrel/people/calendarurl.h>
#include <vantrel/people/photo.h>
#include <vantrel/people/coverphoto.h>

#include "valueclass_p.h"

using namespace Qt::Literals::StringLiterals;

namespace Vantrel2::People {

using namespace Fields;

// Defines the private data and JSON field tables of four person value classes: web addresses,
// calendar addresses, photos and cover photos. Url keeps its three texts in a SparseTexts indexed
// by TextSlot, reached through textGetter and textSetter; the other three classes bind plain
// members by pointer. metadata is readOnly in all four. Url's formattedType is also readOnly and
// gets only a getter, as does CalendarUrl's formattedType. The VANTREL_PEOPLE macros after each
// private class define the public accessors over its data.
class UrlPrivate : public QSharedData
{
public:
    // Three slots, from ValueText at 0 to FormattedTypeText at 2. TextSlots is 3 and sizes texts,
    // so any new slot must go before it.
    enum TextSlot : unsigned {
        ValueText,
        TypeText,
        FormattedTypeText,
        TextSlots,
    };
    SparseTexts<TextSlots> texts;
    FieldMetadata metadata;

    static constexpr auto fields()
    {
        using P = UrlPrivate;
        return std::tuple{
            field("value", textGetter<P::ValueText>, textSetter<P::ValueText>),
            field("type", textGetter<P::TypeText>, textSetter<P::TypeText>),
            readOnly("metadata", &P::metadata),
            readOnly("formattedType", textGetter<P::FormattedTypeText>, textSetter<P::FormattedTypeText>),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Url)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Url)
VANTREL_PEOPLE_TEXT_PROPERTY(Url, value, setValue, ValueText)
VANTREL_PEOPLE_TEXT_PROPERTY(Url, type, setType, TypeText)
VANTREL_PEOPLE_PROPERTY(Url, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_TEXT_GETTER(Url, formattedType, FormattedTypeText)

class CalendarUrlPrivate : public QSharedData
{
public:
    // The calendar address sits under the JSON key "url", unlike Url, whose address sits under
    // "value".
    QString url;
    FieldMetadata metadata;
    QString type;
    QString formattedType;

    static constexpr auto fields()
    {
        using P = CalendarUrlPrivate;
        return std::tuple{
            field("url", &P::url),
            readOnly("metadata", &P::metadata),
            field("type", &P::type),
            readOnly("formattedType", &P::formattedType),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(CalendarUrl)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(CalendarUrl)
VANTREL_PEOPLE_PROPERTY(CalendarUrl, QString, url, setUrl)
VANTREL_PEOPLE_PROPERTY(CalendarUrl, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(CalendarUrl, QString, type, setType)
VANTREL_PEOPLE_GETTER(CalendarUrl, QString, formattedType)

class PhotoPrivate : public QSharedData
{
public:
    FieldMetadata metadata;
    // The JSON key is "default", which is a C++ keyword, so the member and its accessors are named
    // isDefault. It is false until set.
    bool isDefault = false;
    QString url;

    static constexpr auto fields()
    {
        using P = PhotoPrivate;
        return std::tuple{
            readOnly("metadata", &P::metadata),
            field("default", &P::isDefault),
            field("url", &P::url),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(Photo)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(Photo)
VANTREL_PEOPLE_PROPERTY(Photo, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(Photo, bool, isDefault, setIsDefault)
VANTREL_PEOPLE_PROPERTY(Photo, QString, url, setUrl)

class CoverPhotoPrivate : public QSharedData
{
public:
    // Same mapping as Photo: the JSON key "default" binds to isDefault, which is false until set.
    bool isDefault = false;
    FieldMetadata metadata;
    QString url;

    static constexpr auto fields()
    {
        using P = CoverPhotoPrivate;
        return std::tuple{
            field("default", &P::isDefault),
            readOnly("metadata", &P::metadata),
            field("url", &P::url),
        };
    }
};

VANTREL_PEOPLE_DEFINE_VALUE(CoverPhoto)
VANTREL_PEOPLE_DEFINE_FROM_JSON_ARRAY(CoverPhoto)
VANTREL_PEOPLE_PROPERTY(CoverPhoto, bool, isDefault, setIsDefault)
VANTREL_PEOPLE_PROPERTY(CoverPhoto, FieldMetadata, metadata, setMetadata)
VANTREL_PEOPLE_PROPERTY(CoverPhoto, QString, url, setUrl)

} // namespace Vantrel2::People
