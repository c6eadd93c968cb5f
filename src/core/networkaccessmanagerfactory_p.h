// Telling a transfer that timed out from one that was aborted. Internal to the core library.
#pragma once

class QNetworkReply;

namespace Vantrel2 {

/// Starts timing how long @p reply stays idle: its headers, each piece of its body and each step of
/// its upload start the clock again, as they restart the reply's transfer timeout. Call it as soon
/// as the reply is made.
void watchTransferIdle(QNetworkReply *reply);

/// Whether @p reply, watched by watchTransferIdle(), was given up by its transfer timeout
/// (QNetworkRequest::transferTimeout()): Qt reports that as OperationCanceledError, as it does a
/// reply that someone aborted, but only a timed-out reply has been idle for the whole timeout.
bool transferTimedOut(const QNetworkReply *reply);

} // namespace Vantrel2
