#pragma once

#include <QString>

namespace model {
class AppModel;
class UserModel;
} // namespace model

namespace app {

// The operator's site number, sent with most requests and on every page address.
inline const QString kSiteNumber = QStringLiteral("5208396");

// Writes the compiled-in configuration over the records' defaults, in its fixed order: the
// edition, the site number, the platform and the client's version, then the addresses, every
// page address built on `serviceBase` and carrying the site number as its one query parameter.
// Both bases are scheme and host only, without a trailing slash.
void writeConfiguration(model::AppModel& app, model::UserModel& user, const QString& serviceBase,
                        const QString& photoBase);

} // namespace app
