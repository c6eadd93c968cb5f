// The logging category of the Vantrel libraries.
#pragma once

#include <vantrel/vantrelcore_export.h>

#include <QLoggingCategory>

namespace Vantrel2 {

/// The category "vantrel" through which every library of the family writes its debug lines and
/// warnings. Its threshold is info: debug lines appear only when the application enables them
/// (for example with QT_LOGGING_RULES="vantrel.debug=true").
VANTRELCORE_EXPORT const QLoggingCategory &logCategory();

} // namespace Vantrel2
