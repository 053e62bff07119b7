#pragma once

#include <QString>
#include <QUrl>

namespace model {

// A host's photo on the photo server: base + "/A_PH/" + host id + "/" + size file
// ("1-135x135.jpg", "1-200x200.jpg"). The host id comes from the services, so it is
// percent-encoded as one path segment and cannot climb out of "/A_PH/" or add a query. The ids
// "." and ".." would still be read as steps in the path, encoded or not: they have no photo (the
// null text).
inline QString hostPhotoAddress(const QString& base, const QString& aid, const QString& sizeFile) {
    if (aid == QStringLiteral(".") || aid == QStringLiteral(".."))
        return {};
    return base + QStringLiteral("/A_PH/") + QString::fromLatin1(QUrl::toPercentEncoding(aid)) +
           u'/' + sizeFile;
}

} // namespace model
