// The test class of the shared-drive and team-drive resources (declared apart so that moc never
// reads the JSON data).
#pragma once

#include <QObject>

class SharedDrivesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drivesBothWays();
    void teamdriveBothWays();
    void defaultsAndNull();
    void kindsAreNotMixed_data();
    void kindsAreNotMixed();
    void createdDate_data();
    void createdDate();
    void backgroundImageFloats();
    void feedPages_data();
    void feedPages();
    void equality();
    void copiesShareSubObjects();
};
