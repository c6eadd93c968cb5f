/*
 * Supplies the shared logging category, made once on first call.
 */
#include <vantrel/core/debug.h>

const QLoggingCategory &Vantrel2::logCategory()
{
    static const QLoggingCategory category("vantrel", QtInfoMsg);
    return category;
}
