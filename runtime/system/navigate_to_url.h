#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace runtime {

// Opens an address in the system browser. Only http and https addresses are opened; any other
// scheme (file, javascript, custom schemes) is refused. Returns whether the address was handed
// to the browser.
bool navigateToURL(const QString& address);

// What hands an address to the system browser (by default the desktop's URL handler). Tests
// replace it so that nothing is really opened; an empty function puts the default back.
using UrlOpener = std::function<bool(const QUrl&)>;
void setUrlOpener(UrlOpener opener);

} // namespace runtime
