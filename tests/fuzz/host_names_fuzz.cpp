// Host names and addresses from the services: the host check against Qt's own address parser,
// the photo address, whose host id must stay one path segment, and the addresses handed to the
// system browser, which must be http or https.
#include "model/photo_address.h"
#include "runtime/net/host_name.h"
#include "runtime/system/navigate_to_url.h"
#include "tests/fuzz/fuzz_support.h"

#include <QHostAddress>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    if (runtime::isHostNameOrIpLiteral(text)) {
        // What the check accepts is a host: nothing that could add a port, a path, a user or a
        // query, and an address literal that Qt reads as the same kind of address.
        for (const QChar c : text)
            fuzz::check(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u':' || c == u'[' ||
                            c == u']',
                        "an accepted host has only host characters", text);
        if (text.contains(u':')) {
            const QString bare = text.startsWith(u'[') ? text.mid(1, text.size() - 2) : text;
            fuzz::check(QHostAddress(bare).protocol() == QAbstractSocket::IPv6Protocol,
                        "an accepted IPv6 literal is an IPv6 address", text);
        }
        // A bare IPv6 literal goes into an address in brackets, as every address takes it.
        const QString host =
            text.contains(u':') && !text.startsWith(u'[') ? u'[' + text + u']' : text;
        const QUrl url(QStringLiteral("rtmp://") + host + QStringLiteral(":1935/room"));
        fuzz::check(url.isValid() && url.port() == 1935 && url.path() == QStringLiteral("/room"),
                    "an accepted host makes a server address with nothing more", text);
    }

    // A host id that would be a step in the path ("." or "..") has no photo at all.
    const QString address = model::hostPhotoAddress(QStringLiteral("http://photos.test"), text,
                                                    QStringLiteral("1.jpg"));
    const QUrl photo(address);
    const QString path = photo.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded);
    fuzz::check(address.isNull() ||
                    (photo.isValid() && photo.host() == QStringLiteral("photos.test") &&
                     !photo.hasQuery() && !photo.hasFragment() &&
                     path.startsWith(QStringLiteral("/A_PH/")) && path.count(u'/') == 3 &&
                     path.endsWith(QStringLiteral("/1.jpg"))),
                "a host id stays one segment of the photo path", text);

    QUrl opened;
    runtime::setUrlOpener([&opened](const QUrl& url) {
        opened = url;
        return true;
    });
    if (runtime::navigateToURL(text))
        fuzz::check(opened.scheme() == QStringLiteral("http") ||
                        opened.scheme() == QStringLiteral("https"),
                    "only http and https addresses reach the browser", opened.toString());
    runtime::setUrlOpener({});
    return 0;
}
