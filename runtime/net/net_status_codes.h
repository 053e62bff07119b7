#pragma once

#include <QString>

// The net status codes the connections report in `info.code`, named once.
namespace runtime::status {

inline const QString kConnectFailed = QStringLiteral("NetConnection.Connect.Failed");
inline const QString kCallFailed = QStringLiteral("NetConnection.Call.Failed");
inline const QString kCallBadVersion = QStringLiteral("NetConnection.Call.BadVersion");

} // namespace runtime::status
