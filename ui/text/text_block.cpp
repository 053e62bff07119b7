#include "ui/text/text_block.h"

#include "ui/style/style_values.h"

#include <QCache>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <array>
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

// How far a line's glyphs reach above and below its baseline, in pixels of the given density.
// Neither the font's ascent and descent (the CJK face's reach 1.45 times its size while its
// glyphs take about 1.1) nor its tight bounding box (hinting moves glyphs by up to two pixels
// from it) say where the pixels land, so the line is drawn once on a baseline on the pixel grid
// and its covered rows are counted; lines repeat, so the answer is kept.
struct Reach {
    double above = 0;
    double below = 0;
    double span() const { return above + below; }
};

// The start of the keys of the reaches of a font at a density. A font's key is a long text built
// anew on every call, and every line painted asks, so the few fonts in use keep theirs.
QString reachKeyPrefix(const QFont& font, double ratio) {
    struct Known {
        QFont font;
        double ratio = 0;
        QString prefix;
    };
    static std::array<Known, 8> known;
    static std::size_t next = 0;
    for (const Known& k : known)
        if (!k.prefix.isNull() && k.ratio == ratio && k.font == font)
            return k.prefix;
    Known& k = known[next];
    next = (next + 1) % known.size();
    k = {font, ratio, font.key() + u'|' + QString::number(ratio) + u'|'};
    return k.prefix;
}

Reach reachOf(const QString& line, const QFont& font, double ratio) {
    static QCache<QString, Reach> known(4096);
    const QString key = reachKeyPrefix(font, ratio) + line;
    if (const Reach* reach = known.object(key))
        return *reach;

    const QFontMetricsF fm(font);
    Reach reach;
    const QRectF ink = fm.tightBoundingRect(line);
    if (ink.isEmpty()) {
        // No glyphs: the font's proportion of ascent to descent within its size.
        const double size = font.pixelSize() > 0 ? font.pixelSize() : fm.height();
        const double share = fm.ascent() / std::max(1e-6, fm.ascent() + fm.descent());
        reach = {size * share, size * (1 - share)};
    } else {
        const double margin = std::ceil(fm.height());
        const QSizeF canvas(std::ceil(fm.horizontalAdvance(line) + 2 * margin),
                            std::ceil(ink.height() + 4 * margin));
        QImage image((canvas * ratio).toSize(), QImage::Format_Alpha8);
        image.setDevicePixelRatio(ratio);
        image.fill(0);
        const double baseline = 2 * margin + std::ceil(-ink.top());
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.drawText(QPointF(margin, baseline), line);
        }
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            if (std::any_of(row, row + image.width(), [](uchar a) { return a != 0; })) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        if (top < 0)
            reach = {-ink.top(), ink.bottom()};
        else
            reach = {baseline - top / ratio, (bottom + 1) / ratio - baseline};
    }
    known.insert(key, new Reach(reach));
    return reach;
}

// `value` moved down to the pixel grid of the density.
double floorToPixel(double value, double ratio) {
    return std::floor(value * ratio) / ratio;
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

double applicationPixelRatio() {
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

// The lines of `text` at `availableWidth`, their baselines placed for the density. `unlimited`,
// when given, is the same text's layout in the same format without a width: its lines are the
// paragraphs, already measured.
TextLines layoutLines(const QString& text, const TextFormat& format, double availableWidth,
                      double pixelRatio, const TextLines* unlimited) {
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
    // Each line is one line height high, or as high as its glyphs reach when that is more (CJK
    // and descenders together in a small size), and its glyphs are centred in it. Baselines lie
    // on the pixel grid, where the glyphs were counted.
    double top = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isSet(widths[i]))
            widths[i] = fm.horizontalAdvance(lines[i]);
        result.width = std::max(result.width, widths[i]);
        const Reach reach = reachOf(lines[i], format.font, pixelRatio);
        const double height = std::max(format.lineHeight, reach.span());
        const double baseline =
            std::ceil((top + (height - reach.span()) / 2 + reach.above) * pixelRatio - 1e-6) /
            pixelRatio;
        result.baselines << baseline;
        top = std::max(top + height, baseline + reach.below);
    }
    if (lines.isEmpty())
        top = format.lineHeight;
    result.lines = std::move(lines);
    result.lineWidths = std::move(widths);
    result.height = top;
    return result;
}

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

double devicePixelRatioOf(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

void paintLines(QPainter& painter, const TextLines& lines, const TextFormat& format,
                const QRectF& inner, double ratio,
                const QList<TextBlock::ShapedLine>* shaped = nullptr) {
    // The lines start on the pixel grid, so their glyphs fall on the rows they were counted on.
    double offset = 0;
    if (format.verticalAlign == TextVerticalAlign::Middle)
        offset = (inner.height() - lines.height) / 2;
    else if (format.verticalAlign == TextVerticalAlign::Bottom)
        offset = inner.height() - lines.height;
    const double y = std::round(inner.top() * ratio) / ratio + floorToPixel(offset, ratio);
    painter.save();
    painter.setFont(format.font);
    QColor color = QColor::fromRgb(format.color);
    painter.setPen(color);
    for (qsizetype i = 0; i < lines.lines.size(); ++i) {
        const double w = lines.lineWidths[i];
        double x = inner.left();
        if (format.align & Qt::AlignHCenter)
            x += (inner.width() - w) / 2;
        else if (format.align & Qt::AlignRight)
            x += inner.width() - w;
        const double baseline = y + lines.baselines[i];
        if (shaped) {
            const TextBlock::ShapedLine& line = shaped->at(i);
            for (const QGlyphRun& run : line.runs)
                painter.drawGlyphRun(QPointF(x, baseline - line.ascent), run);
        } else {
            painter.drawText(QPointF(x, baseline), lines.lines[i]);
        }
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

TextLines layoutText(const QString& text, const TextFormat& format, double availableWidth) {
    return layoutText(text, format, availableWidth, applicationPixelRatio());
}

TextLines layoutText(const QString& text, const TextFormat& format, double availableWidth,
                     double pixelRatio) {
    return layoutLines(text, format, availableWidth, pixelRatio, nullptr);
}

QSizeF measureText(const QString& text, const TextFormat& format, double widthConstraint) {
    return sizeOf(layoutText(text, format, availableWidthOf(format, widthConstraint)), format);
}

void paintText(QPainter& painter, const QString& text, const TextFormat& format,
               const QRectF& box) {
    const QRectF inner = innerBox(format, box);
    if (inner.width() <= 0 || text.isEmpty())
        return;
    const double ratio = devicePixelRatioOf(painter);
    paintLines(painter, layoutText(text, format, inner.width(), ratio), format, inner, ratio);
}

TextBlock::Entry& TextBlock::entry(const QString& text, const TextFormat& format,
                                   double availableWidth, double pixelRatio) {
    if (text != m_text || !(format == m_format)) {
        m_text = text;
        m_format = format;
        m_used = 0;
        m_next = 0;
    }
    const TextLines* unlimited = nullptr;
    double unlimitedRatio = 0;
    for (int i = 0; i < m_used; ++i) {
        if (sameWidth(m_entries[i].width, availableWidth) && m_entries[i].pixelRatio == pixelRatio)
            return m_entries[i];
        if (!isSet(m_entries[i].width)) {
            unlimited = &m_entries[i].lines;
            unlimitedRatio = m_entries[i].pixelRatio;
        }
    }
    // Lines that all fit the width are laid out at it as they are without one (measured
    // without a width, then painted at the width they asked for): nothing to wrap or elide.
    const bool fitsUnchanged =
        unlimited && unlimitedRatio == pixelRatio && !unlimited->truncated &&
        isSet(availableWidth) &&
        std::all_of(unlimited->lineWidths.cbegin(), unlimited->lineWidths.cend(),
                    [&](double w) { return w <= availableWidth; });
    TextLines lines = fitsUnchanged
                          ? *unlimited
                          : layoutLines(text, format, availableWidth, pixelRatio, unlimited);
    Entry& entry = m_entries[m_next];
    m_next = (m_next + 1) % kEntries;
    m_used = std::min(m_used + 1, kEntries);
    entry.width = availableWidth;
    entry.pixelRatio = pixelRatio;
    entry.lines = std::move(lines);
    entry.shaped.clear();
    entry.isShaped = false;
    entry.painted = false;
    return entry;
}

const TextLines& TextBlock::layout(const QString& text, const TextFormat& format,
                                   double availableWidth) {
    return entry(text, format, availableWidth, applicationPixelRatio()).lines;
}

QSizeF TextBlock::measure(const QString& text, const TextFormat& format, double widthConstraint) {
    return sizeOf(layout(text, format, availableWidthOf(format, widthConstraint)), format);
}

void TextBlock::paint(QPainter& painter, const QString& text, const TextFormat& format,
                      const QRectF& box) {
    const QRectF inner = innerBox(format, box);
    if (inner.width() <= 0 || text.isEmpty())
        return;
    const double ratio = devicePixelRatioOf(painter);
    Entry& e = entry(text, format, inner.width(), ratio);
    // Shaping into kept glyphs costs more than drawing the text once: only a text painted
    // again keeps them.
    if (!drawsShapedGlyphs(painter, format.font) || !e.painted) {
        e.painted = true;
        paintLines(painter, e.lines, format, inner, ratio);
        return;
    }
    if (!e.isShaped) {
        e.shaped = shapeLines(e.lines.lines, format.font);
        e.isShaped = true;
    }
    paintLines(painter, e.lines, format, inner, ratio, &e.shaped);
}

} // namespace ui
