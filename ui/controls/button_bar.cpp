#include "ui/controls/button_bar.h"

#include "ui/graphics/paint.h"
#include "ui/style/style_values.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace ui {

// --- ButtonBarButton ---------------------------------------------------------------------------

ButtonBarButton::ButtonBarButton(QWidget* parent)
    : Button(parent) {
    setStyle(u"skinClass"_s, QVariant::fromValue(SkinClass::of<ButtonBarButtonSkin>()));
}

void ButtonBarButton::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The "…AndSelected" pseudo-state selectors may now match differently.
    stylesMayMatchOtherwise();
    update();
}

void ButtonBarButton::setPosition(Position position) {
    if (position == m_position)
        return;
    m_position = position;
    update();
}

QString ButtonBarButton::pseudoState() const {
    return m_selected ? skinState() + u"AndSelected"_s : skinState();
}

// --- ButtonBarButtonSkin -----------------------------------------------------------------------

ButtonBarButtonSkin::ButtonBarButtonSkin() {
    layoutPaddingLeft = 4;
    layoutPaddingRight = 4;
    layoutPaddingTop = 2;
    layoutPaddingBottom = 2;
    measuredDefaultWidth = 30;
    measuredDefaultHeight = 30;
    layoutCornerEllipseSize = 8;
}

void ButtonBarButtonSkin::drawBackground(QPainter& painter, double width, double height) const {
    const auto* button = dynamic_cast<const ButtonBarButton*>(host());
    const quint32 chrome = style::toColor(getStyle(u"chromeColor"_s)).value_or(kNeutralChrome);
    const bool selected = button && button->selected();
    const bool down = currentState() == u"down"_s;
    using P = ButtonBarButton::Position;
    const P position = button ? button->position() : P::Only;
    const double r = layoutCornerEllipseSize / 2;
    const bool roundLeft = position == P::Only || position == P::First;
    const bool roundRight = position == P::Only || position == P::Last;

    // Inner ends are square: a middle button joins its neighbours edge to edge.
    const QRectF box(0, 0, width, height);
    QPainterPath face;
    face.setFillRule(Qt::WindingFill);
    face.addRoundedRect(box, r, r);
    if (!roundLeft)
        face.addRect(QRectF(0, 0, width / 2, height));
    if (!roundRight)
        face.addRect(QRectF(width / 2, 0, width / 2, height));
    face = face.simplified();
    painter.fillPath(face, toQColor(chrome, 1));
    const QRectF shadeBox = box.adjusted(0, 1, 0, -1);
    if (selected || down) {
        painter.fillPath(face, toQColor(0x000000, selected ? 0.35 : 0.2));
    } else {
        painter.fillPath(
            face,
            makeBrush(LinearGradient{90, {{0xFFFFFF, 0.18, 0}, {0xFFFFFF, 0.0, 1}}}, shadeBox));
    }
    painter.setPen(QPen(toQColor(0x000000, 0.45), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(face);
    if (!roundRight) // the divider to the next button
        painter.fillRect(QRectF(width - 1, 0, 1, height), toQColor(0x000000, 0.45));
}

// --- ButtonBar ---------------------------------------------------------------------------------

ButtonBar::ButtonBar(QWidget* parent)
    : Component(parent) {}

void ButtonBar::setItems(const QList<ButtonBarItem>& items) {
    for (ButtonBarButton* b : std::as_const(m_buttons))
        b->deleteLater();
    m_buttons.clear();
    m_items = items;
    using P = ButtonBarButton::Position;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new ButtonBarButton(this);
        b->setId(u"buttonBarButton%1"_s.arg(i));
        b->setLabel(items[i].label);
        if (!items[i].icon.isNull())
            b->setIcon(items[i].icon);
        b->setPosition(items.size() == 1       ? P::Only
                       : i == 0                ? P::First
                       : i == items.size() - 1 ? P::Last
                                               : P::Middle);
        b->addEventListener(event::kClick, this, [this, i](runtime::Event&) { tapped(i); });
        b->show();
        if (isInitialized())
            b->initialize();
        m_buttons.append(b);
    }
    if (m_selectedIndex >= items.size())
        m_selectedIndex = -1;
    if (m_requireSelection && m_selectedIndex < 0 && !items.isEmpty())
        m_selectedIndex = 0;
    showSelection();
    invalidateSize();
    invalidateDisplayList();
}

void ButtonBar::setSelectedIndex(int index) {
    if (index < -1 || index >= m_items.size())
        index = -1;
    if (index < 0 && m_requireSelection && !m_items.isEmpty())
        return;
    m_selectedIndex = index;
    showSelection();
}

void ButtonBar::setRequireSelection(bool require) {
    m_requireSelection = require;
    if (require && m_selectedIndex < 0 && !m_items.isEmpty()) {
        m_selectedIndex = 0;
        showSelection();
    }
}

ButtonBarButton* ButtonBar::buttonAt(int index) const {
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void ButtonBar::tapped(int index) {
    int next = index;
    if (index == m_selectedIndex) {
        if (m_requireSelection)
            return;
        next = -1;
    }
    auto changing =
        std::make_shared<IndexChangeEvent>(IndexChangeEvent::CHANGING, m_selectedIndex, next);
    if (!dispatchEvent(changing))
        return;
    const int old = m_selectedIndex;
    m_selectedIndex = next;
    showSelection();
    dispatchEvent(std::make_shared<IndexChangeEvent>(IndexChangeEvent::CHANGE, old, next));
}

void ButtonBar::showSelection() {
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(i == m_selectedIndex);
}

void ButtonBar::measure() {
    double w = 0, h = 0;
    for (ButtonBarButton* b : std::as_const(m_buttons)) {
        w = std::max(w, b->preferredWidth());
        h = std::max(h, b->preferredHeight());
    }
    setMeasuredSize(w * m_buttons.size(), h);
}

void ButtonBar::updateDisplayList(double width, double height) {
    // Equal shares; the last button takes what rounding leaves.
    const int n = int(m_buttons.size());
    double x = 0;
    for (int i = 0; i < n; ++i) {
        const double right = i == n - 1 ? width : std::round(width * (i + 1) / n);
        m_buttons[i]->setLayoutBoundsSize(right - x, height);
        m_buttons[i]->setLayoutBoundsPosition(x, 0);
        x = right;
    }
}

} // namespace ui
