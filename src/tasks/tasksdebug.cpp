/*
 * Defines the tasks log category "vantrel", showing info messages and above by default.
 */
#include "tasksdebug_p.h"

Q_LOGGING_CATEGORY(VANTREL_TASKS_LOG, "vantrel", QtInfoMsg)
