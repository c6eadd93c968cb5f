// Loading of the message catalogue "libvantrel6_qt". Internal to the core library.
#pragma once

#include <vantrel/vantrelcore_export.h>

#include <QLocale>
#include <QString>
#include <QStringList>

namespace Vantrel2 {

/// The locale whose catalogues are loaded: the first entry of the environment variable LANGUAGE
/// (entries separated by ':') when that entry is not empty, the system locale otherwise.
VANTRELCORE_TESTS_EXPORT QLocale translationLocale();

/// The languages to try, in order, for the UI languages @p uiLanguages of a locale (BCP 47 names
/// with '-'): names get '_' as separator, and the bare language of each name is inserted after
/// the last later entry of the same language (unless it is listed already). Duplicates go.
VANTRELCORE_TESTS_EXPORT QStringList translationCandidates(const QStringList &uiLanguages);

/// Installs the catalogue "locale/<language>/LC_MESSAGES/libvantrel6_qt.qm" of @p language: the
/// one under the application's local data locations, or else the one under the generic data
/// locations (where the libraries install theirs). False when there is none or it does not load.
VANTRELCORE_TESTS_EXPORT bool loadTranslation(const QString &language);

/// Loads the English catalogue, then the first catalogue found for the translation locale's UI
/// languages (none when English comes first). The first load (@p reload false) also installs the
/// watcher that loads again when the application's language changes.
void loadTranslations(bool reload);

} // namespace Vantrel2
