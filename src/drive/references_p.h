// The records of the child and parent references.
#pragma once

#include <vantrel/drive/childreference.h>
#include "drive_p.h"
#include <vantrel/drive/parentreference.h>

namespace Vantrel2::Drive {

// The record behind ParentReference; kind and listKind are the JSON kind texts of one parent
// reference and of a list of them.
class ParentReference::Private
{
public:
    QString id;
    QUrl selfLink;
    QUrl parentLink;
    bool isRoot = false;

    static constexpr QLatin1StringView kind{"drive#parentReference"};
    static constexpr QLatin1StringView listKind{"drive#parentList"};
    // False here and in ChildReference::Private, while Revision::Private sets it true.
    static constexpr bool readsEtag = false;

    // Pairs each JSON key with its member; unlike ChildReference, every entry here goes through
    // field rather than readOnly, and isRoot goes through TrueOnly.
    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            field("id", &P::id),
            field<UrlText>("selfLink", &P::selfLink),
            field<UrlText>("parentLink", &P::parentLink),
            field<TrueOnly>("isRoot", &P::isRoot),
        };
    }
    // Repeats the keys of fields() in the same order.
    static constexpr const char *names[] = {"id", "selfLink", "parentLink", "isRoot"};
};

// The record behind ChildReference: only id is entered through field, with TextAlways, and both
// links through readOnly.
class ChildReference::Private
{
public:
    QString id;
    QUrl selfLink;
    QUrl childLink;

    static constexpr QLatin1StringView kind{"drive#childReference"};
    static constexpr QLatin1StringView listKind{"drive#childList"};
    static constexpr bool readsEtag = false;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            field<TextAlways>("id", &P::id),
            readOnly<UrlText>("selfLink", &P::selfLink),
            readOnly<UrlText>("childLink", &P::childLink),
        };
    }
    static constexpr const char *names[] = {"id", "selfLink", "childLink"};
};

} // namespace Vantrel2::Drive
