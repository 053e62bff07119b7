/*
 * Keeps the state of one list row and paints its background beneath its content. The setters store
 * index, selection and press state and schedule a repaint, in which paintBackground() picks a
 * colour from the styles of the parent List before the adopted children are painted on top. Layout
 * passes renew the adoption, and added or removed children request such a pass.
 */
#include "ui/controls/item_renderer.h"

#include "ui/controls/list.h"
#include "ui/graphics/paint.h"
#include "ui/style/style_values.h"

#include <QPaintEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace ui {

ItemRenderer::ItemRenderer(QWidget* parent)
    : Group(parent) {}

void ItemRenderer::setData(const runtime::Value& data) {
    m_data = data;
}

void ItemRenderer::setAutoDrawBackground(bool on) {
    m_autoDrawBackground = on;
    update();
}

// Null unless the row is a direct child of a List; paintBackground() then paints nothing.
List* ItemRenderer::owner() const {
    return qobject_cast<List*>(parentWidget());
}

void ItemRenderer::setItemIndex(int index) {
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    update();
}

void ItemRenderer::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void ItemRenderer::setDown(bool down) {
    if (down == m_down)
        return;
    m_down = down;
    update();
}

void ItemRenderer::updateDisplayList(double width, double height) {
    Group::updateDisplayList(width, height);
    adoptPlainChildren();
}

bool ItemRenderer::event(QEvent* event) {
    // A part added outside a layout pass is adopted (or not) before the next paint.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
        invalidateDisplayList();
    return Group::event(event);
}

void ItemRenderer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintBackground(painter);
    paintAdoptedChildren(painter, event->rect());
}

void ItemRenderer::paintBackground(QPainter& painter) {
    const List* list = owner();
    if (!m_autoDrawBackground || !list)
        return;
    std::optional<quint32> color;
    // Selection wins over the press. A selected row whose selectionColor is not set goes on to the
    // alternating colours, not to downColor.
    if (m_selected)
        color = list->styleColor(u"selectionColor"_s);
    else if (m_down)
        color = list->styleColor(u"downColor"_s);
    if (!color) {
        const QVariantList alternating = list->getStyle(u"alternatingItemColors"_s).toList();
        // With two colours, rows 0 and 2 take the first and rows 1 and 3 the second. An index of
        // -1 is kept out because its remainder would be negative.
        if (!alternating.isEmpty() && m_itemIndex >= 0)
            color = style::toColor(alternating.at(m_itemIndex % alternating.size()));
    }
    if (!color)
        color = list->styleColor(u"contentBackgroundColor"_s);
    if (!color)
        return;
    // The same painter goes on to paint the children, so the opacity must not outlast the
    // background.
    painter.save();
    painter.setOpacity(effectiveAlpha());
    painter.fillRect(rect(), toQColor(*color, 1));
    painter.restore();
}

} // namespace ui
