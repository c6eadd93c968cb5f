// The demo account's Drive: a small tree of folders and files.
#pragma once

#include <functional>

namespace VantrelTest {
class FakeService;
struct FakeRequest;
} // namespace VantrelTest

namespace VantrelDemo {

/// Adds the Drive routes to @p service, answering requests that @p authorised accepts:
/// - the file list "/drive/v2/files", filtered by the "q" forms the example sends (an identifier
///   "in parents", "title contains", "trashed =", joined with "and"), two files a page with a
///   "nextLink" to the next;
/// - one file "/drive/v2/files/{id}", and the content of the one with content (Notes.txt) with
///   "alt=media";
/// - resumable uploads: the session on "/upload/drive/v2/files", its chunks answered as the
///   service does (308 with the range it holds, the first chunk of each upload kept only in part);
///   an uploaded file can be read, downloaded and deleted;
/// - the about resource "/drive/v2/about".
void addDriveRoutes(VantrelTest::FakeService &service,
                    const std::function<bool(const VantrelTest::FakeRequest &)> &authorised);

} // namespace VantrelDemo
