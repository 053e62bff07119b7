#include "ui/text/text_block.h"

#include "ui/style/style_values.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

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

// The longest start of the line that fits the width with the mark after it (the mark alone when
// none does). A longer start is never narrower, so the length is found by halving rather than
// by measuring one character less at a time. `lineWidth` holds the line's advance when it is
// known already (unset otherwise) and is left holding the advance of the line returned.
QString elide(const QString& line, const QFontMetricsF& fm, double width, bool forceMark,
              double& lineWidth) {
    if (!forceMark) {
        if (!isSet(lineWidth))
            lineWidth = fm.horizontalAdvance(line);
        if (lineWidth <= width)
            return line;
    }
    const auto marked = [&](qsizetype length) {
        return fm.horizontalAdvance(line.left(length) + kEllipsis);
    };
    lineWidth = marked(line.size());
    if (lineWidth <= width)
        return line + kEllipsis;
    qsizetype fitting = 0; // fits, or is nothing at all
    qsizetype tooLong = line.size();
    double fittingWidth = kUnset;
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        const double w = marked(middle);
        if (w <= width) {
            fitting = middle;
            fittingWidth = w;
        } else {
            tooLong = middle;
        }
    }
    lineWidth = isSet(fittingWidth) ? fittingWidth : marked(fitting);
    return line.left(fitting) + kEllipsis;
}

bool sameWidth(double a, double b) {
    return a == b || (!isSet(a) && !isSet(b));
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

namespace {

// The lines of `text` at `availableWidth`. `unlimited`, when given, is the same text's layout in
// the same format without a width: its lines are the paragraphs, already measured.
TextLines layoutLines(const QString& text, const TextFormat& format, double availableWidth,
                      const TextLines* unlimited) {
    TextLines result;
    const QFontMetricsF fm(format.font);
    QString normalized = text;
    normalized.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    const QStringList paragraphs = normalized.split(u'\n');
    const QList<double>* measured =
        unlimited && !unlimited->truncated && unlimited->lines.size() == paragraphs.size()
            ? &unlimited->lineWidths
            : nullptr;
    const bool canWrap = format.wrap && format.maxLines != 1 && isSet(availableWidth);
    QStringList lines;
    QList<double> widths; // unset where not measured yet
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const QString& p = paragraphs[i];
        double width = measured ? measured->at(i) : kUnset;
        // A paragraph that fits stays whole: the line breaker's own rounding must not split a
        // text at the very width it was measured to need.
        if (canWrap) {
            if (!isSet(width))
                width = fm.horizontalAdvance(p);
            if (width > availableWidth + 0.5) {
                const QStringList wrapped = wrapParagraph(p, format.font, availableWidth);
                lines << wrapped;
                widths.insert(widths.size(), wrapped.size(), kUnset);
                continue;
            }
        }
        lines << p;
        widths << width;
    }
    if (format.maxLines > 0 && lines.size() > format.maxLines) {
        lines = lines.mid(0, format.maxLines);
        widths = widths.mid(0, format.maxLines);
        result.truncated = true;
    }
    if (format.maxLines > 0 && isSet(availableWidth)) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool last = i == lines.size() - 1;
            const bool mark = last && result.truncated;
            QString cut = elide(lines[i], fm, availableWidth, mark, widths[i]);
            if (cut != lines[i])
                result.truncated = true;
            lines[i] = std::move(cut);
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isSet(widths[i]))
            widths[i] = fm.horizontalAdvance(lines[i]);
        result.width = std::max(result.width, widths[i]);
    }
    result.lines = std::move(lines);
    result.lineWidths = std::move(widths);
    result.height = std::max<qsizetype>(1, result.lines.size()) * format.lineHeight;
    return result;
}

} // namespace

TextLines layoutText(const QString& text, const TextFormat& format, double availableWidth) {
    return layoutLines(text, format, availableWidth, nullptr);
}

namespace {

QSizeF sizeOf(const TextLines& lines, const TextFormat& format) {
    return {std::ceil(lines.width) + format.paddingLeft + format.paddingRight,
            std::ceil(lines.height) + format.paddingTop + format.paddingBottom};
}

double availableWidthOf(const TextFormat& format, double widthConstraint) {
    return isSet(widthConstraint)
               ? std::max(0.0, widthConstraint - format.paddingLeft - format.paddingRight)
               : kUnset;
}

QRectF innerBox(const TextFormat& format, const QRectF& box) {
    return box.adjusted(format.paddingLeft, format.paddingTop, -format.paddingRight,
                        -format.paddingBottom);
}

void paintLines(QPainter& painter, const TextLines& lines, const TextFormat& format,
                const QRectF& inner, const QList<TextBlock::ShapedLine>* shaped = nullptr) {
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
    for (qsizetype i = 0; i < lines.lines.size(); ++i) {
        const double w = lines.lineWidths[i];
        double x = inner.left();
        if (format.align & Qt::AlignHCenter)
            x += (inner.width() - w) / 2;
        else if (format.align & Qt::AlignRight)
            x += inner.width() - w;
        const double baseline = y + (format.lineHeight - glyphHeight) / 2 + fm.ascent();
        if (shaped) {
            const TextBlock::ShapedLine& line = shaped->at(i);
            for (const QGlyphRun& run : line.runs)
                painter.drawGlyphRun(QPointF(x, baseline - line.ascent), run);
        } else {
            painter.drawText(QPointF(x, baseline), lines.lines[i]);
        }
        y += format.lineHeight;
    }
    painter.restore();
}

// Glyphs shaped once draw the very pixels drawText draws, except for the lines a font draws over
// or under its text and where the device does more than move the text.
bool drawsShapedGlyphs(const QPainter& painter, const QFont& font) {
    return !font.underline() && !font.strikeOut() && !font.overline() &&
           painter.deviceTransform().type() <= QTransform::TxTranslate;
}

QList<TextBlock::ShapedLine> shapeLines(const QStringList& lines, const QFont& font) {
    QList<TextBlock::ShapedLine> shaped;
    shaped.reserve(lines.size());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    for (const QString& text : lines) {
        QTextLayout layout(text, font);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        TextBlock::ShapedLine s;
        if (line.isValid()) {
            s.runs = layout.glyphRuns();
            s.ascent = line.ascent();
        }
        shaped << s;
    }
    return shaped;
}

} // namespace

QSizeF measureText(const QString& text, const TextFormat& format, double widthConstraint) {
    return sizeOf(layoutText(text, format, availableWidthOf(format, widthConstraint)), format);
}

void paintText(QPainter& painter, const QString& text, const TextFormat& format,
               const QRectF& box) {
    const QRectF inner = innerBox(format, box);
    if (inner.width() <= 0 || text.isEmpty())
        return;
    paintLines(painter, layoutText(text, format, inner.width()), format, inner);
}

TextBlock::Entry& TextBlock::entry(const QString& text, const TextFormat& format,
                                   double availableWidth) {
    if (text != m_text || !(format == m_format)) {
        m_text = text;
        m_format = format;
        m_used = 0;
        m_next = 0;
    }
    const TextLines* unlimited = nullptr;
    for (int i = 0; i < m_used; ++i) {
        if (sameWidth(m_entries[i].width, availableWidth))
            return m_entries[i];
        if (!isSet(m_entries[i].width))
            unlimited = &m_entries[i].lines;
    }
    TextLines lines = layoutLines(text, format, availableWidth, unlimited);
    Entry& entry = m_entries[m_next];
    m_next = (m_next + 1) % kEntries;
    m_used = std::min(m_used + 1, kEntries);
    entry.width = availableWidth;
    entry.lines = std::move(lines);
    entry.shaped.clear();
    entry.isShaped = false;
    return entry;
}

const TextLines& TextBlock::layout(const QString& text, const TextFormat& format,
                                   double availableWidth) {
    return entry(text, format, availableWidth).lines;
}

QSizeF TextBlock::measure(const QString& text, const TextFormat& format, double widthConstraint) {
    return sizeOf(layout(text, format, availableWidthOf(format, widthConstraint)), format);
}

void TextBlock::paint(QPainter& painter, const QString& text, const TextFormat& format,
                      const QRectF& box) {
    const QRectF inner = innerBox(format, box);
    if (inner.width() <= 0 || text.isEmpty())
        return;
    Entry& e = entry(text, format, inner.width());
    if (!drawsShapedGlyphs(painter, format.font)) {
        paintLines(painter, e.lines, format, inner);
        return;
    }
    if (!e.isShaped) {
        e.shaped = shapeLines(e.lines.lines, format.font);
        e.isShaped = true;
    }
    paintLines(painter, e.lines, format, inner, &e.shaped);
}

} // namespace ui
