// The test class of the Drive resumable uploads.
#pragma once

#include "loopbackfixture.h"

#include <QObject>

// QTest runs each private slot below as a test function. For a slot with a partner ending in
// _data, it first calls that partner to fill the rows, then runs the test once per row.
class DriveResumableTest : public QObject
{
    Q_OBJECT
    VantrelTest::LoopbackFixture m_loopback;

private Q_SLOTS:
    // QTest calls init before every test function and every data row. Whatever it prepares on the
    // shared loopback fixture is therefore fresh for each of them.
    void init();

    void contentRanges_data();
    void contentRanges();
    void progressPastTwoGiB_data();
    void progressPastTwoGiB();

    void fromDevice_data();
    void fromDevice();
    void readsAheadOneChunk();
    void completedByKnownSize_data();
    void completedByKnownSize();
    void keptRanges_data();
    void keptRanges();
    void lossesBetweenProgress_data();
    void lossesBetweenProgress();
    void declaredSizeMismatch_data();
    void declaredSizeMismatch();
    void processSource_data();
    void processSource();
    void writesOfOddSizes();
    void endMarkWithSeveralChunksPending();
    void emptyContent_data();
    void emptyContent();
    void mimeTypeFromContent();
    void modifyOpensWithPut();
    void slowPipe();
    void silentHandler();
    void newLocation();
    void sessionAddresses_data();
    void sessionAddresses();
    void badReplies_data();
    void badReplies();
    void chunkRetriedAfter503();
};
