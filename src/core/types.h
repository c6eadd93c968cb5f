// Small enumerations shared by the core and the services.
#pragma once

#include "vantrelcore_export.h"

#include <QtGlobal>

namespace Vantrel2 {

/// How Utils::stringToContentType() classifies the Content-Type of a reply.
/// Every caller accepts only Json.
enum class BodyFormat {
    Unrecognized = -1,
    Json = 0,
    Xml = 1,
};

} // namespace Vantrel2
