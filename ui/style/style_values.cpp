/*
 * Reads loosely typed style values as colours, numbers, texts and booleans. Numbers and booleans
 * that are unset or unreadable give the caller's fallback, while such colours give no value.
 */
#include "ui/style/style_values.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace ui::style {

std::optional<quint32> toColor(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        // Only the low 24 bits are kept, so an alpha byte is dropped: 0xFF112233 gives 0x112233.
        return quint32(value.toULongLong() & 0xFFFFFF);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return std::nullopt;
        // Goes through a signed integer because converting a negative double straight to an
        // unsigned type is undefined; -1.0 gives 0xFFFFFF.
        return quint32(qint64(d) & 0xFFFFFF);
    }
    case QMetaType::QColor:
        return quint32(value.value<QColor>().rgb() & 0xFFFFFF);
    default:
        break;
    }
    QString text = value.toString().trimmed();
    bool ok = false;
    quint32 rgb = 0;
    // Digits without a prefix are read as decimal, so "255" is 0x0000FF. A text that fails here is
    // tried as a colour name.
    if (text.startsWith(u'#'))
        rgb = text.mid(1).toUInt(&ok, 16);
    else if (text.startsWith(u"0x"_s, Qt::CaseInsensitive))
        rgb = text.mid(2).toUInt(&ok, 16);
    else
        rgb = text.toUInt(&ok, 10);
    if (ok)
        return rgb & 0xFFFFFF;
    const QColor named = QColor::fromString(text);
    if (named.isValid())
        return quint32(named.rgb() & 0xFFFFFF);
    return std::nullopt;
}

double toNumber(const QVariant& value, double fallback) {
    if (!value.isValid() || value.isNull())
        return fallback;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (ok)
        return d;
    const QString text = value.toString().trimmed();
    // Reached by texts that QVariant cannot convert: "0x10" gives 16, while "150%" fails here too
    // and gives the fallback.
    const double parsed = text.startsWith(u"0x"_s, Qt::CaseInsensitive)
                              ? double(text.mid(2).toUInt(&ok, 16))
                              : text.toDouble(&ok);
    return ok ? parsed : fallback;
}

QString toText(const QVariant& value) {
    return value.isValid() ? value.toString() : QString();
}

bool toBool(const QVariant& value, bool fallback) {
    if (!value.isValid() || value.isNull())
        return fallback;
    // Handled apart because QVariant takes nearly any non-empty text as true; here "yes" gives the
    // fallback.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true"_s)
            return true;
        if (text == u"false"_s)
            return false;
        return fallback;
    }
    return value.toBool();
}

} // namespace ui::style
