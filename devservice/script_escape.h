#pragma once

#include <QString>

namespace devservice {

// The script's escape(): letters, digits and @*_+-./ stay; other characters up to U+00FF become
// %XX, the rest %uXXXX (one per UTF-16 code unit). The service writes names and ids this way in
// the fields the client unescapes.
QString scriptEscape(const QString& text);

} // namespace devservice
