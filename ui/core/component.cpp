#include "ui/core/component.h"

#include "ui/core/layout_manager.h"
#include "ui/layout/group.h"
#include "ui/style/style_manager.h"
#include "ui/style/style_values.h"

#include "runtime/deferred_calls.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QResizeEvent>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace ui {

MouseEvent::MouseEvent(QString type, Component* origin, QPointF localPos, bool bubbles,
                       bool buttonDown)
    : runtime::Event(std::move(type), bubbles)
    , m_origin(origin)
    , m_localPos(localPos)
    , m_buttonDown(buttonDown) {}

Component* MouseEvent::origin() const {
    return qobject_cast<Component*>(m_origin.data());
}

Component::Component(QWidget* parent)
    : QWidget(parent) {}

Component::~Component() = default;

// --- Size and position -------------------------------------------------------------------------

void Component::setWidth(double width) {
    m_spec.explicitWidth = width;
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

void Component::invalidateParentLayout() {
    if (m_popUpRoot) {
        // A pop-up is placed by itself, not by the layout of the window it lies on.
        invalidateDisplayList();
        return;
    }
    if (Component* p = parentComponent()) {
        p->invalidateSize();
        p->invalidateDisplayList();
    } else {
        invalidateDisplayList();
    }
}

void Component::setVisible(bool visible) {
    m_visible = visible;
    QWidget::setVisible(visible);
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
    update();
    const auto descendants = findChildren<QWidget*>();
    for (QWidget* w : descendants)
        w->update();
}

double Component::effectiveAlpha() const {
    double alpha = m_alpha;
    for (const Component* p = parentComponent(); p; p = p->parentComponent())
        alpha *= p->m_alpha;
    return alpha;
}

void Component::setDepth(int depth) {
    if (depth == m_depth)
        return;
    m_depth = depth;
    if (Group* g = parentGroup())
        g->restack();
}

void Component::setDropShadow(const std::optional<DropShadow>& shadow) {
    if (!shadow) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsDropShadowEffect;
    const double radians = shadow->angle * std::numbers::pi / 180.0;
    effect->setOffset(shadow->distance * std::cos(radians), shadow->distance * std::sin(radians));
    effect->setBlurRadius(std::max(shadow->blurX, shadow->blurY));
    QColor color = QColor::fromRgb(shadow->color & 0xFFFFFF);
    color.setAlphaF(float(std::clamp(shadow->alpha, 0.0, 1.0)));
    effect->setColor(color);
    setGraphicsEffect(effect);
}

void Component::setMouseEnabled(bool enabled) {
    m_mouseEnabled = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

// --- Measuring and layout ----------------------------------------------------------------------

void Component::ensureMeasured() const {
    if (m_measureValid || m_measuring)
        return;
    m_measuring = true;
    m_measuredMinWidth = 0;
    m_measuredMinHeight = 0;
    const_cast<Component*>(this)->measure();
    m_measuring = false;
    m_measureValid = true;
}

double Component::measuredWidth() const {
    ensureMeasured();
    return m_measuredWidth;
}

double Component::measuredHeight() const {
    ensureMeasured();
    return m_measuredHeight;
}

double Component::measuredMinWidth() const {
    ensureMeasured();
    return m_measuredMinWidth;
}

double Component::measuredMinHeight() const {
    ensureMeasured();
    return m_measuredMinHeight;
}

void Component::measure() {
    setMeasuredSize(0, 0);
}

void Component::setMeasuredSize(double width, double height) {
    m_measuredWidth = width;
    m_measuredHeight = height;
}

void Component::setMeasuredMinSize(double width, double height) {
    m_measuredMinWidth = width;
    m_measuredMinHeight = height;
}

void Component::updateDisplayList(double, double) {}

void Component::invalidateSize() {
    m_measureValid = false;
    updateGeometry();
    invalidateParentLayout();
}

void Component::invalidateDisplayList() {
    update();
    if (m_displayListPending)
        return;
    m_displayListPending = true;
    LayoutManager::instance().scheduleLayout(this);
}

void Component::validateNow() {
    LayoutManager::instance().validateAll();
}

void Component::validateDisplayList() {
    m_displayListPending = false;
    if (m_popUpRoot) {
        validatePopUpGeometry();
    } else if (!parentComponent()) {
        if (!m_initialized)
            initialize();
        // A root sizes itself: its explicit size, its preferred size while it is a window nobody
        // has sized, or else the size it was given.
        double w = m_spec.explicitWidth, h = m_spec.explicitHeight;
        const bool unsizedWindow =
            isWindow() && (!testAttribute(Qt::WA_Resized) || size() == m_rootSizeSet);
        if (!isSet(w))
            w = unsizedWindow ? std::ceil(preferredWidth()) : width();
        if (!isSet(h))
            h = unsizedWindow ? std::ceil(preferredHeight()) : height();
        const QSize size(int(std::ceil(w)), int(std::ceil(h)));
        if (this->size() != size)
            resize(size);
        m_rootSizeSet = size;
        if (m_bounds.width() != w || m_bounds.height() != h) {
            m_bounds = QRectF(pos(), QSizeF(w, h));
            sizeChanged();
        }
    }
    updateDisplayList(m_bounds.width(), m_bounds.height());
}

void Component::setPopUpRoot(bool popUp) {
    m_popUpRoot = popUp;
    invalidateDisplayList();
}

void Component::validatePopUpGeometry() {
    // Sized like a window of its own against the window it lies on: explicit size, else a
    // percentage of that window, else its preferred size; placed at its own x and y.
    const QWidget* stage = parentWidget();
    const QSizeF stageSize = stage ? QSizeF(stage->size()) : QSizeF();
    auto side = [](double explicitSize, double percent, double stageSide, double preferred) {
        if (isSet(explicitSize))
            return explicitSize;
        if (isSet(percent))
            return stageSide * percent / 100.0;
        return preferred;
    };
    const double w = side(m_spec.explicitWidth, m_spec.percentWidth, stageSize.width(),
                          std::ceil(preferredWidth()));
    const double h = side(m_spec.explicitHeight, m_spec.percentHeight, stageSize.height(),
                          std::ceil(preferredHeight()));
    const QRectF bounds(m_bounds.topLeft(), QSizeF(w, h));
    const QRect geometry(int(std::floor(bounds.left() + 0.5)), int(std::floor(bounds.top() + 0.5)),
                         int(std::ceil(w)), int(std::ceil(h)));
    if (this->geometry() != geometry)
        setGeometry(geometry);
    if (m_bounds != bounds) {
        const bool resized = m_bounds.size() != bounds.size();
        m_bounds = bounds;
        if (resized)
            sizeChanged();
    }
}

void Component::applyGeometry() {
    if (!parentComponent())
        return;
    const int left = int(std::floor(m_bounds.left() + 0.5));
    const int top = int(std::floor(m_bounds.top() + 0.5));
    const int right = int(std::floor(m_bounds.right() + 0.5));
    const int bottom = int(std::floor(m_bounds.bottom() + 0.5));
    const QRect geometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    if (this->geometry() != geometry)
        setGeometry(geometry);
}

void Component::layoutSizeChanged() {
    applyGeometry();
    sizeChanged();
}

void Component::layoutPositionChanged() {
    applyGeometry();
}

void Component::sizeChanged() {
    invalidateDisplayList();
    if (m_sizeNoticePending)
        return;
    m_sizeNoticePending = true;
    LayoutManager::instance().scheduleSizeNotice(this);
}

void Component::dispatchSizeNotices() {
    m_sizeNoticePending = false;
    const QSizeF size = m_bounds.size();
    if (size == m_notifiedSize)
        return;
    const QSizeF old = m_notifiedSize;
    m_notifiedSize = size;
    dispatchEvent(std::make_shared<runtime::Event>(event::kResize));
    if (old.width() != size.width())
        dispatchEvent(std::make_shared<runtime::Event>(event::kWidthChanged));
    if (old.height() != size.height())
        dispatchEvent(std::make_shared<runtime::Event>(event::kHeightChanged));
    emit resized();
}

void Component::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (parentComponent())
        return;
    // A root sized from outside (a window, a Qt layout) lays out again in its new size.
    if (m_bounds.size() != QSizeF(event->size())) {
        m_bounds.setSize(event->size());
        sizeChanged();
    }
}

QSize Component::sizeHint() const {
    return QSize(int(std::ceil(preferredWidth())), int(std::ceil(preferredHeight())));
}

QSize Component::minimumSizeHint() const {
    return QSize(int(std::ceil(minBoundsWidth())), int(std::ceil(minBoundsHeight())));
}

// --- Styles ------------------------------------------------------------------------------------

void Component::setStyle(const QString& name, const QVariant& value) {
    m_styles.insert(name, value);
    StyleManager::bumpGeneration();
    notifyStyleChange(name, StyleManager::isInheriting(name));
}

void Component::clearStyle(const QString& name) {
    if (!m_styles.remove(name))
        return;
    StyleManager::bumpGeneration();
    notifyStyleChange(name, StyleManager::isInheriting(name));
}

QVariant Component::getStyle(const QString& name) const {
    const quint64 generation = StyleManager::generation();
    if (m_styleCacheGeneration != generation) {
        m_styleCache.clear();
        m_styleCacheGeneration = generation;
    }
    auto it = m_styleCache.constFind(name);
    if (it != m_styleCache.constEnd())
        return *it;
    const QVariant value = resolveStyle(name);
    m_styleCache.insert(name, value);
    return value;
}

QVariant Component::resolveStyle(const QString& name) const {
    auto own = m_styles.constFind(name);
    if (own != m_styles.constEnd())
        return *own;
    const StyleManager& manager = StyleManager::instance();
    QVariant value;
    if (manager.lookupRules(*this, name, &value))
        return value;
    if (StyleManager::isInheriting(name)) {
        if (const Component* parent = parentComponent())
            return parent->getStyle(name);
    }
    return manager.globalStyle(name);
}

double Component::styleNumber(const QString& name, double fallback) const {
    return style::toNumber(getStyle(name), fallback);
}

std::optional<quint32> Component::styleColor(const QString& name) const {
    return style::toColor(getStyle(name));
}

QString Component::styleText(const QString& name) const {
    return style::toText(getStyle(name));
}

void Component::setStyleName(const QString& names) {
    m_styleNames = names.split(u' ', Qt::SkipEmptyParts);
    StyleManager::bumpGeneration();
    notifyStyleChange(QString(), true);
}

QStringList Component::typeNames() const {
    static QHash<const QMetaObject*, QStringList> cache;
    const QMetaObject* meta = metaObject();
    auto it = cache.constFind(meta);
    if (it != cache.constEnd())
        return *it;
    QStringList names;
    for (const QMetaObject* m = meta; m && m != &QWidget::staticMetaObject; m = m->superClass()) {
        QString name = QString::fromLatin1(m->className());
        const qsizetype colons = name.lastIndexOf(u"::"_s);
        if (colons >= 0)
            name = name.mid(colons + 2);
        names << name;
    }
    cache.insert(meta, names);
    return names;
}

void Component::notifyStyleChange(const QString& name, bool subtree) {
    styleChanged(name);
    if (!subtree)
        return;
    const auto children = findChildren<Component*>(Qt::FindDirectChildrenOnly);
    for (Component* child : children)
        child->notifyStyleChange(name, true);
}

void Component::styleChanged(const QString&) {
    invalidateSize();
    invalidateDisplayList();
}

// --- View states -------------------------------------------------------------------------------

void Component::addState(State state) {
    m_states.addState(std::move(state));
}

void Component::setCurrentState(const QString& name) {
    if (!m_initialized) {
        m_pendingState = name;
        m_hasPendingState = true;
        return;
    }
    changeState(name);
}

QString Component::currentState() const {
    return m_hasPendingState ? m_pendingState : m_states.currentState();
}

void Component::changeState(const QString& name) {
    m_states.setOwnerName(QString::fromLatin1(metaObject()->className()) +
                          (objectName().isEmpty() ? QString() : u" "_s + objectName()));
    const QStringList names = m_states.stateNames();
    const QString target = name.isEmpty() && !names.isEmpty() ? names.front() : name;
    const QString old = m_states.currentState();
    if (target == old)
        return;
    if (!m_states.hasState(target)) {
        m_states.setCurrentState(target); // reports the unknown name
        return;
    }
    dispatchEvent(std::make_shared<StateChangeEvent>(event::kCurrentStateChanging, old, target));
    m_states.setCurrentState(target);
    dispatchEvent(std::make_shared<StateChangeEvent>(event::kCurrentStateChange, old, target));
    invalidateSize();
    invalidateDisplayList();
}

// --- Life cycle --------------------------------------------------------------------------------

Component* Component::parentComponent() const {
    return qobject_cast<Component*>(parentWidget());
}

Group* Component::parentGroup() const {
    return qobject_cast<Group*>(parentWidget());
}

void Component::initialize() {
    if (m_initialized)
        return;
    m_initialized = true;
    createChildren();
    const auto children = findChildren<Component*>(Qt::FindDirectChildrenOnly);
    for (Component* child : children)
        child->initialize();
    QString requested = m_hasPendingState ? m_pendingState : QString();
    m_hasPendingState = false;
    if (!requested.isEmpty() && !m_states.hasState(requested)) {
        changeState(requested); // reports the unknown name; the first state is entered instead
        requested.clear();
    }
    if (!requested.isEmpty() || !m_states.stateNames().isEmpty())
        changeState(requested);
    dispatchEvent(std::make_shared<runtime::Event>(event::kInitialize));
    invalidateSize();
    invalidateDisplayList();
    // Completion waits until the event that created the component has been handled, and comes
    // before any network result reaches it (see runtime/deferred_calls.h).
    runtime::callLater(this, [this] {
        validateNow();
        m_creationComplete = true;
        dispatchEvent(std::make_shared<runtime::Event>(event::kCreationComplete));
    });
}

void Component::showEvent(QShowEvent* event) {
    if (!m_initialized && !parentComponent())
        initialize();
    QWidget::showEvent(event);
}

// --- Mouse -------------------------------------------------------------------------------------

void Component::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressed = true;
    m_pointerInside = true;
    pressChanged();
    dispatchBubbling(event::kMouseDown, event->position());
}

void Component::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) {
        event->ignore();
        return;
    }
    const bool inside = QRectF(rect()).contains(event->position());
    if (inside != m_pointerInside) {
        m_pointerInside = inside;
        pressChanged();
    }
}

void Component::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF pos = event->position();
    const bool inside = QRectF(rect()).contains(pos);
    m_pressed = false;
    m_pointerInside = false;
    QPointer<Component> self(this);
    pressChanged();
    dispatchBubbling(event::kMouseUp, pos);
    if (!self)
        return;
    if (inside)
        dispatchBubbling(event::kClick, pos);
    else
        dispatchEvent(std::make_shared<MouseEvent>(event::kReleaseOutside, this, pos, false));
}

void Component::cancelPress() {
    if (!m_pressed)
        return;
    m_pressed = false;
    m_pointerInside = false;
    pressChanged();
}

void Component::dispatchMouseEvent(const QString& type, const QPointF& localPos, bool buttonDown) {
    dispatchBubbling(type, localPos, buttonDown);
}

void Component::dispatchBubbling(const QString& type, const QPointF& localPos, bool buttonDown) {
    // Positions are taken before any listener runs: a listener may destroy the tree.
    struct Stop {
        QPointer<Component> component;
        QPointF pos;
    };
    std::vector<Stop> chain;
    // A pop-up lies on the stage but is not part of it: its events end with it.
    for (Component* c = this; c; c = c->m_popUpRoot ? nullptr : c->parentComponent()) {
        const QPointF offset = c == this ? QPointF() : QPointF(mapTo(c, QPoint(0, 0)));
        chain.push_back({c, localPos + offset});
    }
    QPointer<Component> origin(this);
    for (const Stop& stop : chain) {
        if (!stop.component)
            continue;
        auto e = std::make_shared<MouseEvent>(type, origin.data(), stop.pos, true, buttonDown);
        stop.component->dispatchEvent(e);
        if (e->propagationStopped())
            break;
    }
}

bool Component::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        StyleManager::bumpGeneration();
        notifyStyleChange(QString(), true);
    }
    return QWidget::event(event);
}

} // namespace ui
