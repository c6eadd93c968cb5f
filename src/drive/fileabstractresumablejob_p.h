// Private state of Vantrel2::Drive::FileAbstractResumableJob.
#pragma once

#include "fileabstractdatajob_p.h"
#include <vantrel/drive/fileabstractresumablejob.h>

#include <QIODevice>
#include <QList>
#include <QPointer>

namespace Vantrel2::Drive {

class FileAbstractResumableJobPrivate : public FileAbstractDataJobPrivate
{
    Q_DECLARE_PUBLIC(FileAbstractResumableJob)

public:
    enum class SessionState {
        NoSession,    ///< the session is not open yet
        Uploading,    ///< open; full chunks go out as they come
        DataComplete, ///< the end of the content is known; what is left goes out, the last chunk as final
        Finishing,    ///< the final chunk went out, or the service completed the file
    };

    /// What a request of the job is, kept on the request.
    enum class Role {
        Session = 1,
        Chunk,
        FinalChunk,
    };
    static constexpr auto RoleAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 1);

    /// What asking for more content gave.
    enum class Ask {
        Got,     ///< content, or its end
        Waiting, ///< nothing yet: the device's next signal goes on
        Failed,  ///< the job has ended with an error
    };

    FilePtr metadata;
    QPointer<QIODevice> device;
    /// A device was given (it may have gone since).
    bool usesDevice = false;
    QUrl sessionUri;
    /// Content not yet sent. A chunk goes out once it is full (ResumableChunkSize), the last one
    /// at the end of the content however short; a short chunk before others (the part of a chunk
    /// the service did not keep) is filled up from them first.
    QList<QByteArray> chunks;
    /// Bytes handed to the network so far, the chunk on the wire included.
    qint64 uploadedSize = 0;
    /// The chunk on the wire and where it starts: kept until the service's answer says how much
    /// of it it kept, so that the rest can go again.
    QByteArray inFlight;
    qint64 inFlightOffset = 0;
    /// Bytes the last answer of the service confirmed keeping: an answer that confirms more is
    /// progress, one that confirms fewer a loss.
    qint64 confirmedSize = 0;
    /// Answers in a row that confirmed no more than the answer before, of an upload sent further.
    int fruitlessAnswers = 0;
    /// Answers that confirmed fewer bytes than the answer before, in the whole upload.
    int losses = 0;
    /// Where the content starts on a random-access device (its position at the first read), to
    /// read again what the service lost; -1 before that.
    qint64 deviceStart = -1;
    /// 0 for unknown.
    qint64 totalUploadSize = 0;
    SessionState sessionState = SessionState::NoSession;

    /// The verb that opens the session: that of the request the upload stands for.
    QByteArray sessionVerb = "POST";
    /// The URL the session was opened on: session addresses must be on its origin.
    QUrl addressed;
    bool sessionRequested = false;
    bool endMarked = false;
    /// Content bytes taken in so far (written or read).
    qint64 receivedSize = 0;
    bool waitingForDevice = false;
    /// The device's read channel has closed.
    bool deviceFinished = false;

    void attachDevice(QIODevice *source);
    void processNext();
    void openSession();
    /// Takes the file that the reply completing the upload holds as the metadata; a reply of
    /// another kind ends the job with BadResponse instead, the metadata unchanged, and gives false.
    bool takeMetadata(const QByteArray &rawData);
    void uploadChunk(bool last);
    /// Moves bytes from the chunks after the first into it until it is full or it is the last.
    void fillFirstChunk();
    /// The service's 308 to a chunk: resumes after the bytes its "Range" confirms.
    void resumeAfter(const QNetworkReply *reply, Role role);
    /// Makes the content from @p kept on the next to send: what the service did not keep of the
    /// chunk on the wire, or (for a random-access device) the device read again from there.
    /// False when that cannot be, with the job ended.
    bool rewindTo(qint64 kept);
    Ask askForMore();
    Ask readFromDevice();
    bool deviceEnded() const;
    /// Why a process the content comes from ended without giving all of it (a crash, a start
    /// that failed, an exit code other than 0); empty for any other device.
    QString sourceFailure() const;
    void deviceActivity();
    bool acceptSessionUri(const QUrl &uri) const;
    void failStatus(const char *text, int status);
};

} // namespace Vantrel2::Drive
