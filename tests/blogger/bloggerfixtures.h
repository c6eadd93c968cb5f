// JSON replies of the Blogger service as the tests use them (kept apart from the test classes: the
// meta-object compiler does not read raw string literals).
#pragma once

#include <QByteArray>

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

} // namespace BloggerFixtures
