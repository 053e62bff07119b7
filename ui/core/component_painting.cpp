// Component: painting plain children in their ancestor's pass, and the repaint requests that
// follow from it.
#include "ui/core/component.h"

#include <QPainter>

namespace ui {

namespace {

// Qt paints a child over its parent, clipped to the part of it that shows; the same order and
// clips here give the same pixels.
void paintSubtree(QPainter& painter, const QWidget& parent, QPoint offset, const QRect& clip) {
    for (QObject* object : parent.children()) {
        auto* child = qobject_cast<Component*>(object);
        if (!child || !child->isPaintedByAncestor() || child->isHidden())
            continue;
        const QRect place = child->geometry().translated(offset);
        const QRect shown = place & clip;
        if (shown.isEmpty())
            continue;
        if (child->plainPainting() == Component::PlainPainting::Content) {
            painter.save();
            painter.translate(place.topLeft());
            painter.setClipRect(shown.translated(-place.topLeft()));
            child->paintContent(painter);
            painter.restore();
        }
        paintSubtree(painter, *child, place.topLeft(), shown);
    }
}

} // namespace

bool Component::paintsPlainly() const {
    // Qt would paint a shadow or a filled background that paintContent knows nothing of.
    if (plainPainting() == PlainPainting::None || graphicsEffect() || autoFillBackground() ||
        testAttribute(Qt::WA_StyledBackground))
        return false;
    for (QObject* object : children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        auto* child = qobject_cast<Component*>(widget);
        // A widget that is none of ours only counts while it is hidden (a group's store of
        // removed elements); our own walk skips hidden widgets as Qt does.
        if (child ? !child->paintsPlainly() : !widget->isHidden())
            return false;
    }
    return true;
}

void Component::setPaintedByAncestor(bool painted) {
    bool changed = false;
    markSubtree(painted, changed);
    // A widget whose updates are off is left out when Qt paints its parent, and so are its
    // children; their repaint requests go to the ancestor instead (invalidateDisplay).
    if (painted && !m_updatesTakenOver) {
        setUpdatesEnabled(false);
        m_updatesTakenOver = true;
    } else if (!painted) {
        releaseUpdates();
    }
    if (changed && parentComponent())
        parentComponent()->update();
}

void Component::releaseUpdates() {
    if (m_updatesTakenOver) {
        m_updatesTakenOver = false;
        setUpdatesEnabled(true);
    }
    for (QObject* object : children()) {
        if (auto* child = qobject_cast<Component*>(object))
            child->releaseUpdates();
    }
}

void Component::markSubtree(bool painted, bool& changed) {
    changed = changed || m_paintedByAncestor != painted;
    m_paintedByAncestor = painted;
    for (QObject* object : children()) {
        if (auto* child = qobject_cast<Component*>(object))
            child->markSubtree(painted, changed);
    }
}

void Component::adoptPlainChildren() {
    bool adopting = true;
    for (QObject* object : children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow())
            continue;
        auto* child = qobject_cast<Component*>(widget);
        if (!child) {
            if (!widget->isHidden())
                adopting = false;
            continue;
        }
        // Once a child paints itself, every child stacked above it does too, so the order in
        // which they cover each other stays.
        adopting = adopting && child->paintsPlainly();
        child->setPaintedByAncestor(adopting);
    }
}

void Component::paintAdoptedChildren(QPainter& painter, const QRect& region) {
    paintSubtree(painter, *this, QPoint(), region & rect());
}

Component* Component::paintingAncestor() const {
    Component* ancestor = parentComponent();
    while (ancestor && ancestor->m_paintedByAncestor)
        ancestor = ancestor->parentComponent();
    return ancestor;
}

void Component::paintingTreeChanged(QEvent::Type type) {
    if (!m_paintedByAncestor)
        return;
    if (type == QEvent::ParentChange &&
        !(parentComponent() && parentComponent()->m_paintedByAncestor)) {
        // Taken out of the tree its ancestor paints: it paints itself again until a new
        // ancestor adopts it.
        setPaintedByAncestor(false);
        return;
    }
    // A new or departed child may not paint plainly: the ancestor decides again before the
    // next paint.
    if (Component* ancestor = paintingAncestor())
        ancestor->invalidateDisplayList();
}

void Component::invalidateDisplay() {
    if (!m_paintedByAncestor) {
        update();
        return;
    }
    if (Component* ancestor = paintingAncestor())
        ancestor->update();
}

} // namespace ui
