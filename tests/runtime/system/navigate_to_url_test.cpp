// navigateToURL: only http and https addresses reach the system browser.
#include "runtime/system/navigate_to_url.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(NavigateToURL, OpensHttpAndHttpsOnly) {
    QList<QUrl> opened;
    runtime::setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    const QList<std::pair<QString, bool>> cases = {
        {u"http://127.0.0.1:8700/pay?u=1"_s, true},
        {u"https://example.com/help"_s, true},
        {u" HTTPS://example.com/x "_s, true},
        {u"file:///etc/passwd"_s, false},
        {u"javascript:alert(1)"_s, false},
        {u"ftp://example.com/"_s, false},
        {u"tel:123"_s, false},
        {u"Location:http://example.com"_s, false},
        {u"http://"_s, false},
        {u""_s, false},
    };
    for (const auto& [address, allowed] : cases) {
        opened.clear();
        EXPECT_EQ(runtime::navigateToURL(address), allowed) << address.toStdString();
        EXPECT_EQ(opened.size(), allowed ? 1 : 0) << address.toStdString();
    }
    runtime::setUrlOpener({});
}

} // namespace
