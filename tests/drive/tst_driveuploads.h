// The test class of the Drive one-request uploads, copies, downloads and deletions.
#pragma once

#include "loopbackfixture.h"

#include <QObject>
#include <QTemporaryDir>

// QtTest runs each private slot as one test, runs a slot ending in _data first to supply the rows
// its namesake is then run once for, and calls init before every test.
class DriveUploadsTest : public QObject
{
    Q_OBJECT
    VantrelTest::LoopbackFixture m_loopback;
    // QTemporaryDir makes a fresh directory when the test object is built and, by default, removes
    // it with its contents when the object is destroyed, so files written here last for the whole
    // run.
    QTemporaryDir m_dir;

    QString writeFile(const QString &relativePath, const QByteArray &content);

private Q_SLOTS:
    void init();

    void optionsQuery_data();
    void optionsQuery();
    void optionSettersWhileRunning();

    void mediaUpload();
    void multipartUpload();
    void multipartModifyQuery();
    void multipartBoundaryAvoidsContent();
    void multipartRefusesBrokenMimeType();
    void metadataUploads();
    void clearedTexts_data();
    void clearedTexts();
    void emptyFiles_data();
    void emptyFiles();
    void unusableFiles_data();
    void unusableFiles();
    void uploadProgress();
    void unusableArguments_data();
    void unusableArguments();
    void uploadNotJson();

    void repliesOfAnotherKind_data();
    void repliesOfAnotherKind();
    void copyInIdentifierOrder();

    void downloadKeepsBytes_data();
    void downloadKeepsBytes();
    void downloadFailures_data();
    void downloadFailures();
    void downloadBounds_data();
    void downloadBounds();
    void downloadTokenOnlyToServiceHosts_data();
    void downloadTokenOnlyToServiceHosts();

    void deleteInOrder();
    void deleteStopsAtError();
    void deleteNothing();
};
