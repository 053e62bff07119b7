// Component: construction, size and position, visibility, alpha, depth, drop shadow and its
// place in the tree.
#include "ui/core/component.h"

#include "ui/layout/group.h"

#include <QGraphicsEffect>

namespace ui {

Component::Component(QWidget* parent)
    : QWidget(parent) {}

Component::~Component() = default;

// --- Size and position -------------------------------------------------------------------------

void Component::setWidth(double width) {
    m_spec.explicitWidth = width;
    // Only a real width displaces the percentage: after setPercentWidth(50), setWidth(200) leaves
    // 200 alone in force, while setWidth(kUnset) keeps the 50.
    if (isSet(width))
        m_spec.percentWidth = kUnset;
    invalidateSize();
}

void Component::setHeight(double height) {
    m_spec.explicitHeight = height;
    if (isSet(height))
        m_spec.percentHeight = kUnset;
    invalidateSize();
}

void Component::setPercentWidth(double percent) {
    m_spec.percentWidth = percent;
    if (isSet(percent))
        m_spec.explicitWidth = kUnset;
    invalidateSize();
}

void Component::setPercentHeight(double percent) {
    m_spec.percentHeight = percent;
    if (isSet(percent))
        m_spec.explicitHeight = kUnset;
    invalidateSize();
}

void Component::setExplicitMinWidth(double v) {
    m_spec.explicitMinWidth = v;
    invalidateSize();
}

void Component::setExplicitMinHeight(double v) {
    m_spec.explicitMinHeight = v;
    invalidateSize();
}

void Component::setExplicitMaxWidth(double v) {
    m_spec.explicitMaxWidth = v;
    invalidateSize();
}

void Component::setExplicitMaxHeight(double v) {
    m_spec.explicitMaxHeight = v;
    invalidateSize();
}

void Component::setX(double x) {
    if (x == m_bounds.x())
        return;
    // moveLeft shifts the rectangle and keeps its width: bounds from 10 to 110 moved to 30 end at
    // 130. The widget then follows at once, or later if a group is holding its geometry during
    // layout.
    m_bounds.moveLeft(x);
    layoutPositionChanged();
    invalidateParentLayout();
}

void Component::setY(double y) {
    if (y == m_bounds.y())
        return;
    m_bounds.moveTop(y);
    layoutPositionChanged();
    invalidateParentLayout();
}

void Component::setLeft(double v) {
    // A constraint changes how the parent places this component, not what it measures, so only the
    // parent's layout is invalidated.
    m_constraints.left = v;
    invalidateParentLayout();
}

void Component::setRight(double v) {
    m_constraints.right = v;
    invalidateParentLayout();
}

void Component::setTop(double v) {
    m_constraints.top = v;
    invalidateParentLayout();
}

void Component::setBottom(double v) {
    m_constraints.bottom = v;
    invalidateParentLayout();
}

void Component::setHorizontalCenter(double v) {
    m_constraints.horizontalCenter = v;
    invalidateParentLayout();
}

void Component::setVerticalCenter(double v) {
    m_constraints.verticalCenter = v;
    invalidateParentLayout();
}

// --- Visibility, alpha, depth and shadow -------------------------------------------------------

void Component::setVisible(bool visible) {
    // Keeps this component's own flag, since QWidget::isVisible() is also false while an ancestor
    // is hidden.
    m_visible = visible;
    QWidget::setVisible(visible);
    // Qt tells no one when a widget with its updates off shows or hides.
    if (m_paintedByAncestor)
        invalidateDisplay();
}

void Component::setIncludeInLayout(bool include) {
    if (m_includeInLayout == include)
        return;
    m_includeInLayout = include;
    invalidateParentLayout();
}

void Component::setAlpha(double alpha) {
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    invalidateDisplay();
    // Descendants are drawn with this alpha multiplied in, so the whole subtree repaints.
    // Components go through invalidateDisplay() because an ancestor may be painting them; other
    // widgets update themselves.
    const auto descendants = findChildren<QWidget*>();
    for (QWidget* w : descendants) {
        if (auto* c = qobject_cast<Component*>(w))
            c->invalidateDisplay();
        else
            w->update();
    }
}

double Component::effectiveAlpha() const {
    double alpha = m_alpha;
    // Alphas of 0.5 here, 0.5 on the parent and 0.8 above it give 0.2. The walk ends at the first
    // parent widget that is not a Component, so alphas beyond it do not count.
    for (const Component* p = parentComponent(); p; p = p->parentComponent())
        alpha *= p->m_alpha;
    return alpha;
}

void Component::setDepth(int depth) {
    if (depth == m_depth)
        return;
    m_depth = depth;
    // Without a group as direct parent the depth is only stored.
    if (Group* g = parentGroup())
        g->restack();
}

void Component::setDropShadow(const std::optional<DropShadow>& shadow) {
    // The widget takes ownership of the effect, hence release(), and deletes the one it had; null
    // just removes it.
    setGraphicsEffect(shadow ? createDropShadowEffect(*shadow).release() : nullptr);
    // A shadow is Qt's to paint: the ancestor that paints this one decides again.
    if (m_paintedByAncestor) {
        if (Component* ancestor = paintingAncestor())
            ancestor->invalidateDisplayList();
    }
}

// --- Place in the tree -------------------------------------------------------------------------

Component* Component::parentComponent() const {
    // Looks at the direct parent only: a plain QWidget in between gives null, as does having no
    // parent.
    return qobject_cast<Component*>(parentWidget());
}

Group* Component::parentGroup() const {
    // Null also when the parent is a component of another kind, such as a Scroller around its
    // viewport.
    return qobject_cast<Group*>(parentWidget());
}

} // namespace ui
