#include "ui/text/text_block.h"

#include "ui/style/style_values.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

constexpr double kDefaultFontSize = 16;
const QString kEllipsis = QString(QChar(0x2026));

double lineHeightOf(const QVariant& value, double fontSize) {
    if (!value.isValid() || value.isNull())
        return fontSize * 1.2;
    const QString text = value.toString().trimmed();
    if (text.endsWith(u'%')) {
        bool ok = false;
        const double percent = text.chopped(1).toDouble(&ok);
        return ok ? fontSize * percent / 100 : fontSize * 1.2;
    }
    return style::toNumber(value, fontSize * 1.2);
}

QString elide(const QString& line, const QFontMetricsF& fm, double width, bool forceMark) {
    if (!forceMark && fm.horizontalAdvance(line) <= width)
        return line;
    QString s = line;
    while (!s.isEmpty() && fm.horizontalAdvance(s + kEllipsis) > width)
        s.chop(1);
    return s + kEllipsis;
}

QStringList wrapParagraph(const QString& paragraph, const QFont& font, double width) {
    if (paragraph.isEmpty())
        return {QString()};
    QStringList lines;
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, width));
        QString text = paragraph.mid(line.textStart(), line.textLength());
        while (text.endsWith(u' '))
            text.chop(1);
        lines << text;
    }
    layout.endLayout();
    return lines;
}

} // namespace

QStringList TextFormat::fontFamilies(const QString& fontFamily) {
    QStringList families;
    const QStringList names = fontFamily.split(u',', Qt::SkipEmptyParts);
    for (QString name : names) {
        name = name.trimmed();
        if (name.startsWith(u'"') || name.startsWith(u'\''))
            name = name.mid(1).chopped(1);
        if (name == u"_sans"_s || name.isEmpty()) {
            // One face for Latin and CJK texts alike, so the two read as one line.
            families << u"Noto Sans CJK TC"_s << u"Noto Sans"_s << u"DejaVu Sans"_s
                     << u"sans-serif"_s;
        } else if (name == u"_serif"_s) {
            families << u"Noto Serif CJK TC"_s << u"DejaVu Serif"_s << u"serif"_s;
        } else if (name == u"_typewriter"_s) {
            families << u"Noto Sans Mono CJK TC"_s << u"DejaVu Sans Mono"_s << u"monospace"_s;
        } else {
            families << name;
        }
    }
    if (families.isEmpty())
        families = fontFamilies(u"_sans"_s);
    return families;
}

TextFormat TextFormat::fromStyles(const StyleLookup& style) {
    TextFormat f;
    const double fontSize = style::toNumber(style(u"fontSize"_s), kDefaultFontSize);
    f.font.setFamilies(fontFamilies(style::toText(style(u"fontFamily"_s))));
    f.font.setPixelSize(std::max(1, int(std::lround(fontSize))));
    f.font.setBold(style::toText(style(u"fontWeight"_s)) == u"bold"_s);
    f.font.setItalic(style::toText(style(u"fontStyle"_s)) == u"italic"_s);
    f.font.setUnderline(style::toText(style(u"textDecoration"_s)) == u"underline"_s);
    f.font.setStrikeOut(style::toBool(style(u"lineThrough"_s), false));
    f.color = style::toColor(style(u"color"_s)).value_or(0x000000);

    const QString align = style::toText(style(u"textAlign"_s));
    if (align == u"center"_s)
        f.align = Qt::AlignHCenter;
    else if (align == u"right"_s || align == u"end"_s)
        f.align = Qt::AlignRight;
    else
        f.align = Qt::AlignLeft;
    const QString vAlign = style::toText(style(u"verticalAlign"_s));
    if (vAlign == u"middle"_s)
        f.verticalAlign = TextVerticalAlign::Middle;
    else if (vAlign == u"bottom"_s)
        f.verticalAlign = TextVerticalAlign::Bottom;
    f.lineHeight = lineHeightOf(style(u"lineHeight"_s), fontSize);
    f.wrap = style::toText(style(u"lineBreak"_s)) != u"explicit"_s;
    f.paddingLeft = style::toNumber(style(u"paddingLeft"_s), 0);
    f.paddingTop = style::toNumber(style(u"paddingTop"_s), 0);
    f.paddingRight = style::toNumber(style(u"paddingRight"_s), 0);
    f.paddingBottom = style::toNumber(style(u"paddingBottom"_s), 0);
    return f;
}

TextLines layoutText(const QString& text, const TextFormat& format, double availableWidth) {
    TextLines result;
    const QFontMetricsF fm(format.font);
    QString normalized = text;
    normalized.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    const QStringList paragraphs = normalized.split(u'\n');
    const bool canWrap = format.wrap && format.maxLines != 1 && isSet(availableWidth);
    QStringList lines;
    for (const QString& p : paragraphs) {
        // A paragraph that fits stays whole: the line breaker's own rounding must not split a
        // text at the very width it was measured to need.
        if (canWrap && fm.horizontalAdvance(p) > availableWidth + 0.5)
            lines << wrapParagraph(p, format.font, availableWidth);
        else
            lines << p;
    }
    if (format.maxLines > 0 && lines.size() > format.maxLines) {
        lines = lines.mid(0, format.maxLines);
        result.truncated = true;
    }
    if (format.maxLines > 0 && isSet(availableWidth)) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool last = i == lines.size() - 1;
            const bool mark = last && result.truncated;
            const QString cut = elide(lines[i], fm, availableWidth, mark);
            if (cut != lines[i])
                result.truncated = true;
            lines[i] = cut;
        }
    }
    for (const QString& line : lines)
        result.width = std::max(result.width, fm.horizontalAdvance(line));
    result.lines = lines;
    result.height = std::max<qsizetype>(1, lines.size()) * format.lineHeight;
    return result;
}

QSizeF measureText(const QString& text, const TextFormat& format, double widthConstraint) {
    const double padX = format.paddingLeft + format.paddingRight;
    const double padY = format.paddingTop + format.paddingBottom;
    const double available =
        isSet(widthConstraint) ? std::max(0.0, widthConstraint - padX) : kUnset;
    const TextLines lines = layoutText(text, format, available);
    return {std::ceil(lines.width) + padX, std::ceil(lines.height) + padY};
}

void paintText(QPainter& painter, const QString& text, const TextFormat& format,
               const QRectF& box) {
    const QRectF inner = box.adjusted(format.paddingLeft, format.paddingTop, -format.paddingRight,
                                      -format.paddingBottom);
    if (inner.width() <= 0 || text.isEmpty())
        return;
    const TextLines lines = layoutText(text, format, inner.width());
    const QFontMetricsF fm(format.font);
    double y = inner.top();
    if (format.verticalAlign == TextVerticalAlign::Middle)
        y += (inner.height() - lines.height) / 2;
    else if (format.verticalAlign == TextVerticalAlign::Bottom)
        y += inner.height() - lines.height;
    painter.save();
    painter.setFont(format.font);
    QColor color = QColor::fromRgb(format.color);
    painter.setPen(color);
    const double glyphHeight = fm.ascent() + fm.descent();
    for (const QString& line : lines.lines) {
        const double w = fm.horizontalAdvance(line);
        double x = inner.left();
        if (format.align & Qt::AlignHCenter)
            x += (inner.width() - w) / 2;
        else if (format.align & Qt::AlignRight)
            x += inner.width() - w;
        const double baseline = y + (format.lineHeight - glyphHeight) / 2 + fm.ascent();
        painter.drawText(QPointF(x, baseline), line);
        y += format.lineHeight;
    }
    painter.restore();
}

} // namespace ui
