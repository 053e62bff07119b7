#pragma once

#include <QString>

namespace runtime {

// The application's folder for the user's documents: the per-application XDG data location
// ($XDG_DATA_HOME/<organisation>/<application>), created when missing. It is its user's alone
// (mode 0700): made so, and narrowed when it was left open to others. Empty when the platform
// names none or it cannot be created.
QString documentsDirectory();

} // namespace runtime
