// The test class of the Drive jobs (declared apart so that moc never reads the JSON data).
#pragma once

#include "loopbackfixture.h"

#include <QObject>

class DriveJobsTest : public QObject
{
    Q_OBJECT
    VantrelTest::LoopbackFixture m_loopback;

private Q_SLOTS:
    void init();

    void fetchByIdentifiers();
    void fetchByIdentifierWithFields();
    void emptyIdentifierList();
    void dotIdentifierIsRefused();
    void listWithQueryOverTwoPages();
    void listWithoutQueryOrFields();
    void invalidQueryIsRefused_data();
    void invalidQueryIsRefused();
    void unusableReplies_data();
    void unusableReplies();
    void settersWhileRunning();

    void aboutQuotas_data();
    void aboutQuotas();
    void aboutOptions();
    void aboutUnusableReplies_data();
    void aboutUnusableReplies();
};
