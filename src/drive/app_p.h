// The records of Vantrel2::Drive::App and its icons.
#pragma once

#include <vantrel/drive/app.h>
#include "drive_p.h"

// Each text sits at the index of its Category value, so "document" reads as DocumentCategory (2);
// the array must stay in enum order.
template<>
struct Vantrel2::JsonFields::EnumTexts<Vantrel2::Drive::App::Icon::Category> {
    // The undefined category has no text; reading starts at the second entry.
    static constexpr QLatin1StringView texts[] = {QLatin1StringView(""), QLatin1StringView("application"),
                                                  QLatin1StringView("document"), QLatin1StringView("documentShared")};
};

namespace Vantrel2::Drive {

class App::Icon::Private
{
public:
    Category category = UndefinedCategory;
    // -1 marks an icon that was never read; IconList sets 0 before reading, so a read element
    // without "size" gives 0, not -1.
    int size = -1;
    QUrl iconUrl;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            readOnly("category", &P::category),
            readOnly("size", &P::size),
            readOnly<UrlText>("iconUrl", &P::iconUrl),
        };
    }
    // Must name the fields of fields() in the same order; these names label the mismatch line that
    // equality writes.
    static constexpr const char *names[] = {"category", "size", "iconUrl"};
};

/// The icons of an app: every element adds one icon read from it, with the empty values of its
/// fields where the element gives none. Never written.
struct IconList {
    // Reads the "icons" array into a fresh list of shared Icon objects.
    template<typename V>
    static void read(const V &value, App::IconsList &field)
    {
        using S = JsonFields::JsonSource<V>;
        // Clearing first makes a second read replace the icons instead of appending to them.
        field.clear();
        S::forEachElement(value, [&field](const auto &element) {
            auto icon = App::IconPtr::create();
            // RecordAccess is a friend of Icon, which gives this code write access to the private
            // record that has no setters.
            auto &record = RecordAccess::record(*icon);
            // Done before reading, so a "size" in the element overwrites the 0, and an element
            // without one keeps it.
            record.size = 0;
            // Each element is read as an object; the icon's fields keep their starting values
            // where the element supplies none.
            JsonFields::readRecordFrom<S>(record, S::toObject(element));
            // The icon is appended even when its element gave no fields, so the list has one icon
            // per array element.
            field.append(icon);
        });
    }
};

class App::Private
{
public:
    QString id;
    QString name;
    QString objectType;
    bool supportsCreate = false;
    bool supportsImport = false;
    bool installed = false;
    bool authorized = false;
    bool useByDefault = false;
    QUrl productUrl;
    QStringList primaryMimeTypes;
    QStringList secondaryMimeTypes;
    QStringList primaryFileExtensions;
    QStringList secondaryFileExtensions;
    IconsList icons;

    // kind is the tag a single app must carry; listKind is the tag AppFetchJob checks with isList
    // before reading a list reply.
    static constexpr QLatin1StringView kind{"drive#app"};
    static constexpr QLatin1StringView listKind{"drive#appList"};
    // Apps read their entity tag, which Object::operator== compares before the fields; Change sets
    // this to false.
    static constexpr bool readsEtag = true;

    static constexpr auto fields()
    {
        using P = Private;
        using namespace JsonFields;
        return std::tuple{
            readOnly("id", &P::id),
            readOnly("name", &P::name),
            readOnly("objectType", &P::objectType),
            readOnly<LooseBool>("supportsCreate", &P::supportsCreate),
            readOnly<LooseBool>("supportsImport", &P::supportsImport),
            readOnly<LooseBool>("installed", &P::installed),
            readOnly<LooseBool>("authorized", &P::authorized),
            readOnly<LooseBool>("useByDefault", &P::useByDefault),
            readOnly<UrlText>("productUrl", &P::productUrl),
            readOnly<TextList>("primaryMimeTypes", &P::primaryMimeTypes),
            readOnly<TextList>("secondaryMimeTypes", &P::secondaryMimeTypes),
            readOnly<TextList>("primaryFileExtensions", &P::primaryFileExtensions),
            readOnly<TextList>("secondaryFileExtensions", &P::secondaryFileExtensions),
            readOnly<IconList>("icons", &P::icons),
        };
    }
    // Same fields in the same order as fields(); a missing or reordered name would mislabel the
    // mismatch line.
    static constexpr const char *names[] = {"id",
                                            "name",
                                            "objectType",
                                            "supportsCreate",
                                            "supportsImport",
                                            "installed",
                                            "authorized",
                                            "useByDefault",
                                            "productUrl",
                                            "primaryMimeTypes",
                                            "secondaryMimeTypes",
                                            "primaryFileExtensions",
                                            "secondaryFileExtensions",
                                            "icons"};
};

} // namespace Vantrel2::Drive
