#include "ui/layout/group.h"

#include <QPaintEvent>
#include <QPainter>

#include <QChildEvent>

#include <algorithm>

namespace ui {

Group::Group(QWidget* parent)
    : Component(parent)
    , m_layout(std::make_unique<BasicLayout>()) {
    m_isGroup = true;
}

Group::~Group() = default;

void Group::addElement(Component* element) {
    addElementAt(element, numElements());
}

void Group::addElementAt(Component* element, int index) {
    if (!element || element == this)
        return;
    if (Group* old = element->parentGroup()) {
        if (old == this) {
            // Moving within the group: take it out first so the index counts without it.
            std::erase(m_elements, element);
        } else {
            old->removeElement(element);
        }
    }
    index = std::clamp(index, 0, numElements());
    m_elements.insert(m_elements.begin() + index, element);
    if (element->parentWidget() != this) {
        // Reparenting hides a widget; it keeps the visibility it was given.
        const bool visible = element->m_visible;
        element->setParent(this);
        element->m_visible = visible;
        // The layout gives the element its size. A widget shown before anybody sized it is
        // first sized by Qt to its size hint, which measures it once more before the layout
        // has told it its width.
        if (element->includeInLayout())
            element->setAttribute(Qt::WA_Resized);
        element->QWidget::setVisible(visible);
    }
    restack();
    if (isInitialized())
        element->initialize();
    element->invalidateSize();
    invalidateSize();
    invalidateDisplayList();
}

void Group::removeElement(Component* element) {
    const int index = elementIndex(element);
    if (index >= 0)
        removeElementAt(index);
}

Component* Group::removeElementAt(int index) {
    if (index < 0 || index >= numElements())
        return nullptr;
    Component* element = m_elements[std::size_t(index)];
    m_elements.erase(m_elements.begin() + index);
    const bool visible = element->m_visible;
    element->setParent(stash());
    element->m_visible = visible;
    invalidateSize();
    invalidateDisplayList();
    element->dispatchEvent(std::make_shared<runtime::Event>(event::kRemove));
    return element;
}

void Group::removeAllElements() {
    while (!m_elements.empty())
        removeElementAt(numElements() - 1);
}

Component* Group::elementAt(int index) const {
    if (index < 0 || index >= numElements())
        return nullptr;
    return m_elements[std::size_t(index)];
}

int Group::elementIndex(const Component* element) const {
    auto it = std::find(m_elements.begin(), m_elements.end(), element);
    return it == m_elements.end() ? -1 : int(it - m_elements.begin());
}

QWidget* Group::stash() {
    // Elements taken out stay owned by the group, in a hidden holder outside the layout, so a
    // view state can put the same object back later.
    if (!m_stash) {
        m_stash = new QWidget(this);
        m_stash->setObjectName(QStringLiteral("__removedElements"));
        m_stash->hide();
    }
    return m_stash;
}

void Group::restack() {
    const auto byDepth = [](const Component* a, const Component* b) {
        return a->depth() < b->depth();
    };
    // Elements of one depth (as a rule) are in order as they are.
    std::vector<Component*> sorted;
    if (!std::is_sorted(m_elements.begin(), m_elements.end(), byDepth)) {
        sorted = m_elements;
        std::stable_sort(sorted.begin(), sorted.end(), byDepth);
    }
    const std::vector<Component*>& order = sorted.empty() ? m_elements : sorted;
    // Qt keeps a widget's children in stacking order, the topmost last, and a raise costs a pass
    // over the siblings: when the elements already end that list in depth order (an element added
    // on top of the others), nothing is raised.
    const QObjectList& stack = children();
    if (std::size_t(stack.size()) >= order.size() &&
        std::equal(order.begin(), order.end(), stack.end() - qsizetype(order.size())))
        return;
    for (Component* c : order)
        c->raise();
}

void Group::setContentLayout(std::unique_ptr<LayoutBase> layout) {
    m_layout = layout ? std::move(layout) : std::make_unique<BasicLayout>();
    invalidateSize();
    invalidateDisplayList();
}

std::vector<LayoutElement*> Group::layoutElements() const {
    return {m_elements.begin(), m_elements.end()};
}

// Holds the widgets of the elements in place while the layout sizes and places them: each
// widget that the layout changes moves once, to its final place, when the hold ends.
class Group::GeometryHold {
public:
    explicit GeometryHold(Group& group)
        : m_group(group)
        , m_elements(group.m_elements) {
        for (Component* c : m_elements)
            c->m_geometryHeld = true;
    }
    ~GeometryHold() {
        for (Component* c : m_elements) {
            c->m_geometryHeld = false;
            if (c->m_geometryPending && c->parentWidget() == &m_group)
                c->applyGeometryIn(&m_group);
        }
    }
    GeometryHold(const GeometryHold&) = delete;
    GeometryHold& operator=(const GeometryHold&) = delete;

private:
    Group& m_group;
    std::vector<Component*> m_elements;
};

// Scrolling moves the elements, not the layout's picture of them: the layout sees the content's
// origin where the scroll position puts it, and leaves the elements it does not change alone.
void Group::measure() {
    const Measurement m = m_layout->measure(layoutElements(), -m_scroll);
    setMeasuredSize(m.width, m.height);
    setMeasuredMinSize(m.minWidth, m.minHeight);
}

void Group::updateDisplayList(double width, double height) {
    const auto elements = layoutElements();
    {
        const GeometryHold hold(*this);
        m_layout->arrange(elements, width, height, -m_scroll);
    }
    QSizeF extent;
    for (LayoutElement* e : elements) {
        if (!e->includeInLayout())
            continue;
        const QRectF b = e->layoutBounds().translated(m_scroll);
        extent = extent.expandedTo(QSizeF(b.right(), b.bottom()));
    }
    m_contentExtent = extent;
    followScrollEnd(width, height);
}

void Group::setScrollFollowsEnd(Qt::Orientations directions) {
    if (!(directions & Qt::Horizontal))
        m_horizontalEnd = {};
    if (!(directions & Qt::Vertical))
        m_verticalEnd = {};
    m_scrollFollowsEnd = directions;
}

void Group::followScrollEnd(double width, double height) {
    QPointF position = m_scroll;
    if (m_scrollFollowsEnd & Qt::Horizontal)
        position.setX(m_horizontalEnd.follow(position.x(), std::max(0.0, contentWidth() - width)));
    if (m_scrollFollowsEnd & Qt::Vertical)
        position.setY(m_verticalEnd.follow(position.y(), std::max(0.0, contentHeight() - height)));
    scrollTo(position);
}

double Group::contentWidth() const {
    return std::max(measuredWidth(), m_contentExtent.width());
}

double Group::contentHeight() const {
    return std::max(measuredHeight(), m_contentExtent.height());
}

void Group::setHorizontalScrollPosition(double position) {
    scrollTo(QPointF(position, m_scroll.y()));
}

void Group::setVerticalScrollPosition(double position) {
    scrollTo(QPointF(m_scroll.x(), position));
}

void Group::scrollTo(QPointF position) {
    const QPointF old = m_scroll;
    if (position == old)
        return;
    m_scroll = position;
    // The content moves at once; a pending layout pass places it again from the new position.
    const QPointF delta = position - old;
    {
        const GeometryHold hold(*this);
        for (Component* c : m_elements) {
            if (!c->includeInLayout())
                continue;
            const QRectF b = c->layoutBounds();
            c->setLayoutBoundsPosition(b.x() - delta.x(), b.y() - delta.y());
        }
    }
    if (delta.x() != 0) {
        dispatchEvent(std::make_shared<runtime::PropertyChangeEvent>(
            QStringLiteral("horizontalScrollPosition"), QString(), old.x(), position.x()));
    }
    if (delta.y() != 0) {
        dispatchEvent(std::make_shared<runtime::PropertyChangeEvent>(
            QStringLiteral("verticalScrollPosition"), QString(), old.y(), position.y()));
    }
}

bool Group::event(QEvent* event) {
    if (event->type() == QEvent::ChildRemoved) {
        // An element destroyed or reparented by other means leaves the group.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        auto it = std::find(m_elements.begin(), m_elements.end(), child);
        if (it != m_elements.end()) {
            m_elements.erase(it);
            invalidateSize();
            invalidateDisplayList();
        }
    }
    return Component::event(event);
}

Component::PlainPainting Group::plainPainting() const {
    const QMetaObject* type = metaObject();
    const bool plain = type == &Group::staticMetaObject || type == &HGroup::staticMetaObject ||
                       type == &VGroup::staticMetaObject;
    return plain ? PlainPainting::NothingOwn : PlainPainting::None;
}

void Group::paintEvent(QPaintEvent* event) {
    if (!isPaintedByAncestor())
        return;
    QPainter painter(this);
    paintAdoptedChildren(painter, event->rect());
}

// --- LinearGroup -------------------------------------------------------------------------------

LinearGroup::LinearGroup(LinearLayout::Orientation orientation, QWidget* parent)
    : Group(parent) {
    setContentLayout(std::make_unique<LinearLayout>(orientation));
}

void LinearGroup::changed() {
    invalidateSize();
    invalidateDisplayList();
}

void LinearGroup::setGap(double gap) {
    linear().setGap(gap);
    changed();
}

void LinearGroup::setPaddingLeft(double v) {
    linear().setPaddingLeft(v);
    changed();
}

void LinearGroup::setPaddingTop(double v) {
    linear().setPaddingTop(v);
    changed();
}

void LinearGroup::setPaddingRight(double v) {
    linear().setPaddingRight(v);
    changed();
}

void LinearGroup::setPaddingBottom(double v) {
    linear().setPaddingBottom(v);
    changed();
}

void LinearGroup::setPadding(double left, double top, double right, double bottom) {
    linear().setPaddingLeft(left);
    linear().setPaddingTop(top);
    linear().setPaddingRight(right);
    linear().setPaddingBottom(bottom);
    changed();
}

void LinearGroup::setHorizontalAlign(HorizontalAlign align) {
    linear().setHorizontalAlign(align);
    changed();
}

void LinearGroup::setVerticalAlign(VerticalAlign align) {
    linear().setVerticalAlign(align);
    changed();
}

} // namespace ui
