/*
 * Defines the category "vantrel", logging from info messages up by default.
 */
#include "bloggerdebug_p.h"

Q_LOGGING_CATEGORY(VANTREL_BLOGGER_LOG, "vantrel", QtInfoMsg)
