#pragma once

// Whether a label's text (or a button's label) is wholly on screen: its glyphs are drawn once on
// an open canvas, with nothing to cut them, and every pixel they cover must lie inside what the
// label and each of its ancestors show (a widget shows nothing outside its own rectangle, nor
// outside its parent's).
// The canvas has the window's pixel density, so the check holds at the density under test.
#include "ui/controls/button.h"
#include "ui/skins/button_skin.h"
#include "ui/skins/skin_elements.h"
#include "ui/text/label.h"
#include "ui/text/text_block.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>
#include <optional>

namespace testing_support {

// The rectangle of the label (in its own coordinates) that the label and its ancestors up to
// `root` let through.
inline QRectF visibleRect(const QWidget* label, const QWidget* root) {
    QRectF visible = QRectF(label->rect());
    for (const QWidget* w = label->parentWidget(); w; w = w->parentWidget()) {
        visible &= QRectF(QPointF(label->mapFrom(w, QPoint(0, 0))), QSizeF(w->size()));
        if (w == root)
            break;
    }
    return visible;
}

// The box the glyphs of `text` cover when drawn in `box` of an `area` (both in the same
// coordinates), from the pixels they paint at least a quarter opaque; nothing for no ink.
inline std::optional<QRectF> inkRect(const QString& text, const ui::TextFormat& format,
                                     const QRectF& box, const QSizeF& area, double ratio) {
    const double margin = std::max(8.0, area.height());
    const QSizeF canvas = area + QSizeF(2 * margin, 2 * margin);
    QImage image((canvas * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.translate(margin, margin);
        ui::paintText(painter, text, format, box);
    }
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 64)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (bottom < 0)
        return std::nullopt;
    return QRectF(left / ratio - margin, top / ratio - margin, (right + 1 - left) / ratio,
                  (bottom + 1 - top) / ratio);
}

// The box the label's glyphs cover (in its own coordinates); nothing for an empty or invisible
// text.
inline std::optional<QRectF> inkRect(const ui::Label* label) {
    return inkRect(label->text(), label->textFormat(), QRectF(label->rect()), QSizeF(label->size()),
                   label->devicePixelRatioF());
}

// Empty when the whole text of `label` shows; otherwise where it is cut, for the failure message.
inline QString textCutOff(const ui::Label* label, const QWidget* root) {
    const auto ink = inkRect(label);
    if (!ink)
        return {};
    const QRectF visible = visibleRect(label, root);
    // Half a device pixel of rounding either way is no cut.
    const double slack = 0.5 / label->devicePixelRatioF();
    if (visible.adjusted(-slack, -slack, slack, slack).contains(*ink))
        return {};
    return QStringLiteral("\"%1\" (%2): glyphs over y %3..%4, x %5..%6; shown y %7..%8, x %9..%10")
        .arg(label->text(), label->id())
        .arg(ink->top())
        .arg(ink->bottom())
        .arg(ink->left())
        .arg(ink->right())
        .arg(visible.top())
        .arg(visible.bottom())
        .arg(visible.left())
        .arg(visible.right());
}

// Empty when the whole label of `button` shows: its skin draws it unshortened, and its glyphs
// lie inside what the button and its ancestors up to `root` show; otherwise where it is cut.
inline QString buttonLabelCutOff(const ui::Button* button, const QWidget* root) {
    const auto* skin = button->skinAs<ui::ButtonSkin>();
    if (!skin || !skin->labelDisplay || button->label().isEmpty())
        return {};
    const ui::SkinLabel& label = *skin->labelDisplay;
    const ui::TextLines lines = label.displayedLines();
    if (lines.truncated || lines.lines.join(QString()) != button->label())
        return QStringLiteral("\"%1\" (%2): drawn as \"%3\" in a box %4 wide")
            .arg(button->label(), button->id(), lines.lines.join(u'|'))
            .arg(label.layoutBounds().width());
    const auto ink = inkRect(label.text(), label.textFormat(), label.layoutBounds(),
                             QSizeF(button->size()), button->devicePixelRatioF());
    if (!ink)
        return {};
    const QRectF visible = visibleRect(button, root);
    const double slack = 0.5 / button->devicePixelRatioF();
    if (visible.adjusted(-slack, -slack, slack, slack).contains(*ink))
        return {};
    return QStringLiteral("\"%1\" (%2): glyphs over x %3..%4; shown x %5..%6")
        .arg(button->label(), button->id())
        .arg(ink->left())
        .arg(ink->right())
        .arg(visible.left())
        .arg(visible.right());
}

// Every cut text among the visible labels under `root`.
inline QStringList cutTexts(const QWidget* root) {
    QStringList cuts;
    const auto labels = root->findChildren<ui::Label*>();
    for (const ui::Label* label : labels) {
        if (!label->isVisibleTo(root) || label->text().isEmpty())
            continue;
        if (const QString cut = textCutOff(label, root); !cut.isEmpty())
            cuts << cut;
    }
    return cuts;
}

} // namespace testing_support
