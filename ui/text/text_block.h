#pragma once

#include "ui/core/units.h"

#include <QFont>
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
};

// Plain text laid out in lines: wrapped at a width when the format wraps, cut to the format's
// line limit with an ellipsis at the end of the last line shown. Each line is one line height
// high, or as high as its glyphs reach when that is more, so that a text always fits the lines
// it measures; its glyphs are centred in the line.
struct TextLines {
    QStringList lines;
    QList<double> baselines; // each line's baseline, from the top of the first line
    double width = 0;        // the widest line
    double height = 0;       // the lines' height (at least one line, even for no text)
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

} // namespace ui
