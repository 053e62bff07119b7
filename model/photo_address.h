#pragma once

#include <QString>
#include <QUrl>

#include <algorithm>

namespace model {

// A host's photo on the photo server: base + "/A_PH/" + host id + "/" + size file
// ("1-135x135.jpg", "1-200x200.jpg"). The host id comes from the services, so it is
// percent-encoded as one path segment and cannot climb out of "/A_PH/" or add a query. The ids
// "." and ".." would still be read as steps in the path, encoded or not: they have no photo (the
// null text).
inline QString hostPhotoAddress(const QString& base, const QString& aid, const QString& sizeFile) {
    if (aid == QStringLiteral(".") || aid == QStringLiteral(".."))
        return {};
    // Ids are digits as a rule: characters that percent-encoding keeps as they are need none.
    const bool plain = std::all_of(aid.cbegin(), aid.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
               u == u'-' || u == u'.' || u == u'_' || u == u'~';
    });
    const QString segment = plain ? aid : QString::fromLatin1(QUrl::toPercentEncoding(aid));
    const QLatin1StringView folder("/A_PH/");
    QString address;
    address.reserve(base.size() + folder.size() + segment.size() + 1 + sizeFile.size());
    address.append(base).append(folder).append(segment).append(u'/').append(sizeFile);
    return address;
}

} // namespace model
