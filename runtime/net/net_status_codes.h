#pragma once

#include <QString>

// The net status codes the connections and streams report in `info.code`, named once. Codes a
// server sends reach listeners as the server wrote them; these are the ones the runtime itself
// reports or reacts to.
namespace runtime::status {

inline const QString kConnectSuccess = QStringLiteral("NetConnection.Connect.Success");
inline const QString kConnectFailed = QStringLiteral("NetConnection.Connect.Failed");
inline const QString kConnectRejected = QStringLiteral("NetConnection.Connect.Rejected");
inline const QString kConnectClosed = QStringLiteral("NetConnection.Connect.Closed");
inline const QString kCallFailed = QStringLiteral("NetConnection.Call.Failed");
inline const QString kCallBadVersion = QStringLiteral("NetConnection.Call.BadVersion");

inline const QString kStreamFailed = QStringLiteral("NetStream.Failed");
inline const QString kPlayReset = QStringLiteral("NetStream.Play.Reset");
inline const QString kPlayStart = QStringLiteral("NetStream.Play.Start");
inline const QString kPlayStop = QStringLiteral("NetStream.Play.Stop");
inline const QString kPlayPublishNotify = QStringLiteral("NetStream.Play.PublishNotify");
inline const QString kPlayUnpublishNotify = QStringLiteral("NetStream.Play.UnpublishNotify");
inline const QString kPlayStreamNotFound = QStringLiteral("NetStream.Play.StreamNotFound");
inline const QString kPublishStart = QStringLiteral("NetStream.Publish.Start");
inline const QString kPublishBadName = QStringLiteral("NetStream.Publish.BadName");
inline const QString kUnpublishSuccess = QStringLiteral("NetStream.Unpublish.Success");

} // namespace runtime::status
