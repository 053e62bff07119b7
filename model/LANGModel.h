#pragma once

#include <QString>

namespace model {

// One phrase in English, traditional and simplified Chinese. Traditional Chinese is the
// fallback: an empty English or simplified text counts as missing.
class LANGModel {
public:
    QString en_US = QStringLiteral("");
    QString zh_TW = QStringLiteral("");
    QString zh_CN = QStringLiteral("");

    // The text for `lang`, or for the current language (Model::SYS_LANG) when `lang` is null.
    QString GET(const QString& lang = QString()) const;
};

} // namespace model
