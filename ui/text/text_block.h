#pragma once

#include "ui/core/units.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QPainter;

namespace ui {

using StyleLookup = std::function<QVariant(const QString&)>;

enum class TextVerticalAlign { Top, Middle, Bottom };

// How plain text is set, read from the text styles: fontFamily ("_sans" is the device's sans
// font), fontSize (pixels), fontWeight, fontStyle, color, textAlign, verticalAlign, lineHeight
// (a number of pixels or a percentage of the font size, "120%" by default), textDecoration,
// lineThrough, lineBreak ("toFit" wraps, "explicit" does not) and the four paddings.
struct TextFormat {
    QFont font;
    quint32 color = 0x000000;
    Qt::Alignment align = Qt::AlignLeft;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    double lineHeight = 0;
    bool wrap = true;
    int maxLines = 0; // 0: no limit
    double paddingLeft = 0;
    double paddingTop = 0;
    double paddingRight = 0;
    double paddingBottom = 0;

    static TextFormat fromStyles(const StyleLookup& style);
    static QStringList fontFamilies(const QString& fontFamily);

    bool operator==(const TextFormat&) const = default;
};

// Plain text laid out in lines: wrapped at a width when the format wraps, cut to the format's
// line limit with an ellipsis at the end of the last line shown. Each line is one line height
// high, or as high as its glyphs reach when that is more, so that a text always fits the lines
// it measures; its glyphs are centred in the line.
struct TextLines {
    QStringList lines;
    QList<double> baselines;  // each line's baseline, from the top of the first line
    QList<double> lineWidths; // each line's advance, in the order of `lines`
    double width = 0;         // the widest line
    double height = 0;        // the lines' height (at least one line, even for no text)
    bool truncated = false;
};

TextLines layoutText(const QString& text, const TextFormat& format, double availableWidth);
// The same at a given pixel density (device pixels per pixel), which places the glyphs.
TextLines layoutText(const QString& text, const TextFormat& format, double availableWidth,
                     double pixelRatio);

// The size the text needs, paddings included; `widthConstraint` (paddings included) is where it
// wraps, unset for none.
QSizeF measureText(const QString& text, const TextFormat& format, double widthConstraint);

// Draws the text in `box` (paddings inside the box), aligned and cut as the format says.
void paintText(QPainter& painter, const QString& text, const TextFormat& format, const QRectF& box);

// One text's layouts kept between measuring and painting. Shaping and cutting a text costs far
// more than drawing it, and a component measures, lays out and paints the same text at a few
// widths over and over: each width's lines, and the glyphs they are drawn with, are kept until
// the text or the format changes. Measuring places the lines at the application's density,
// painting at its device's. A text is drawn as text the first time it is painted at a width
// (most texts of a screen being built or a list row being filled are painted once); painted
// again, it keeps the glyphs it is shaped into then.
class TextBlock {
public:
    const TextLines& layout(const QString& text, const TextFormat& format, double availableWidth);
    QSizeF measure(const QString& text, const TextFormat& format, double widthConstraint);
    void paint(QPainter& painter, const QString& text, const TextFormat& format, const QRectF& box);

    // A line's glyphs as shaped once, placed from the top of the line.
    struct ShapedLine {
        QList<QGlyphRun> runs;
        double ascent = 0;
    };

private:
    struct Entry {
        double width = kUnset;
        double pixelRatio = 1;
        TextLines lines;
        QList<ShapedLine> shaped; // filled on the second paint
        bool isShaped = false;
        bool painted = false;
    };
    Entry& entry(const QString& text, const TextFormat& format, double availableWidth,
                 double pixelRatio);

    // Measuring without a limit, measuring at the given width and painting inside the paddings
    // are the widths a component asks for; a fourth replaces the oldest.
    static constexpr int kEntries = 3;

    QString m_text;
    TextFormat m_format;
    Entry m_entries[kEntries];
    int m_used = 0;
    int m_next = 0;
};

} // namespace ui
