// The test class of the Drive resources (declared apart so that moc never reads the JSON data).
#pragma once

#include <QObject>

class DriveResourcesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryMember();
    void roundTrip_data();
    void roundTrip();
    void writesWhatTheServiceAccepts();
    void defaultFileAndOptions();
    void labelsWrittenOnlyWhenKnown();
    void readerRefusesOtherKinds_data();
    void readerRefusesOtherKinds();
    void feedPages();
    void imageMetadata();
    void thumbnailAndText();
    void thumbnailAlphabets_data();
    void thumbnailAlphabets();
    void equalityLines_data();
    void equalityLines();
    void users();
    void permissionRoles_data();
    void permissionRoles();
    void permissionReading();
    void references();
    void nullRecordsWriteNothing_data();
    void nullRecordsWriteNothing();
    void about();
};
