// JSON replies of the Blogger service as the tests use them (kept apart from the test classes: the
// meta-object compiler does not read raw string literals).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace BloggerFixtures {

extern const QByteArray postJson;
extern const QByteArray postWritten;
extern const QByteArray pageJson;
extern const QByteArray pageWritten;
extern const QByteArray pageListJson;
extern const QByteArray commentJson;
extern const QByteArray commentListJson;
extern const QByteArray blogJson;
extern const QByteArray blogListJson;

/// One page of a list of kind @p listKind ("blogger#postList"), with one item of @p itemKind
/// per id, and "nextPageToken" when @p nextPageToken is not empty.
QByteArray listPage(const QString &listKind, const QString &itemKind, const QStringList &ids,
                    const QString &nextPageToken = {});
/// One resource of @p kind with the id @p id.
QByteArray resource(const QString &kind, const QString &id);

} // namespace BloggerFixtures
