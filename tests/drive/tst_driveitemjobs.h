// The test class of the Drive reference, permission, revision, change, app and file-state jobs
// (declared apart so that moc never reads the JSON data).
#pragma once

#include "loopbackfixture.h"

#include <QObject>

class DriveItemJobsTest : public QObject
{
    Q_OBJECT
    VantrelTest::LoopbackFixture m_loopback;

private Q_SLOTS:
    void init();

    void requestShapes_data();
    void requestShapes();
    void pagedLists_data();
    void pagedLists();
    void parentFetchFinishesOnce_data();
    void parentFetchFinishesOnce();
    void unusableReplies_data();
    void unusableReplies();
    void multiItemJobsStopAndResume_data();
    void multiItemJobsStopAndResume();
    void nothingToSend_data();
    void nothingToSend();
    void refusedIdentifiers_data();
    void refusedIdentifiers();
    void changeSettersWhileRunning();

    void permissionTexts_data();
    void permissionTexts();
    void revisionFlags_data();
    void revisionFlags();
    void revisionReading();
    void changeReading();
    void appReading();
};
