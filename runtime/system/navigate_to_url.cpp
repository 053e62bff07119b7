#include "runtime/system/navigate_to_url.h"

#include <QDesktopServices>

namespace runtime {

namespace {

UrlOpener& opener() {
    static UrlOpener instance;
    return instance;
}

} // namespace

void setUrlOpener(UrlOpener replacement) {
    opener() = std::move(replacement);
}

bool navigateToURL(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return false;
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

} // namespace runtime
