// The logging category of the Blogger library.
#pragma once

#include <QLoggingCategory>

/// This library's own copy of the category "vantrel".
Q_DECLARE_LOGGING_CATEGORY(VANTREL_BLOGGER_LOG)
