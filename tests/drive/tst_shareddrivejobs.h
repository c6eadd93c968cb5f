// The test class of the shared-drive and team-drive jobs (declared apart so that moc never reads
// the JSON data).
#pragma once

#include "loopbackfixture.h"

#include <QObject>

// QTest runs each test slot below once, or once per row when a slot of the same name with the
// _data suffix adds rows; no slot takes arguments, and the rows are read with QFETCH.
class SharedDriveJobsTest : public QObject
{
    Q_OBJECT
    VantrelTest::LoopbackFixture m_loopback;

private Q_SLOTS:
    // QTest calls init before each test function runs.
    void init();

    void createGivesEachDriveItsOwnRequestId_data();
    void createGivesEachDriveItsOwnRequestId();
    void createGeneratesMissingRequestId_data();
    void createGeneratesMissingRequestId();
    void createReplyOfAnotherKind_data();
    void createReplyOfAnotherKind();
    void nullDrivesAreRefused();
    void emptyListsSendNothing();
    void hideAndUnhide_data();
    void hideAndUnhide();
    void modify_data();
    void modify();
    void deleteInOrder_data();
    void deleteInOrder();
    void unusableIdentifiers_data();
    void unusableIdentifiers();
    void fetchOneDrive_data();
    void fetchOneDrive();
    void listParameters_data();
    void listParameters();
    void invalidQueryIsRefused();
    void pagingKeepsParametersInOrder_data();
    void pagingKeepsParametersInOrder();
    void unusableReplies_data();
    void unusableReplies();
    void settersWhileRunning();
};
