#pragma once

#include <QString>
#include <QUrl>

namespace model {

// A host's photo on the photo server: base + "/A_PH/" + host id + "/" + size file
// ("1-135x135.jpg", "1-200x200.jpg"). The host id comes from the services, so it is
// percent-encoded as one path segment and cannot climb out of "/A_PH/" or add a query.
inline QString hostPhotoAddress(const QString& base, const QString& aid, const QString& sizeFile) {
    return base + QStringLiteral("/A_PH/") + QString::fromLatin1(QUrl::toPercentEncoding(aid)) +
           u'/' + sizeFile;
}

} // namespace model
