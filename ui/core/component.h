#pragma once

#include "runtime/event_dispatcher.h"
#include "ui/core/drop_shadow.h"
#include "ui/core/ui_events.h"
#include "ui/core/view_states.h"
#include "ui/layout/layout_element.h"

#include <QEvent>
#include <QHash>
#include <QVariant>
#include <QWidget>

class QPainter;

#include <optional>

namespace ui {

class Group;

// The base of every component: a QWidget with the layout rules the screens are built with
// (explicit or percent sizes, minimum and maximum, edge and centre constraints, measured
// sizes), visibility apart from taking part in layout, alpha, styles, view states, a life cycle
// (initialize, creationComplete) and events dispatched as runtime events.
//
// Sizes are layout units. Layout runs in passes: a change invalidates the measured size or the
// layout of a component; the layout manager validates every invalid component from the top down
// before the next paint (validateNow() does it at once).
//
// A component's id becomes its objectName, so tests find components by it.
class Component : public QWidget, public runtime::EventDispatcher, public LayoutElementBase {
    Q_OBJECT
public:
    explicit Component(QWidget* parent = nullptr);
    ~Component() override;

    void setId(const QString& id) { setObjectName(id); }
    QString id() const { return objectName(); }

    // --- Size and position ------------------------------------------------------------------
    // An explicit size clears the percent size of that dimension, and the other way round.
    void setWidth(double width);
    void setHeight(double height);
    void setPercentWidth(double percent);
    void setPercentHeight(double percent);
    void setExplicitMinWidth(double v);
    void setExplicitMinHeight(double v);
    void setExplicitMaxWidth(double v);
    void setExplicitMaxHeight(double v);
    // The position a basic layout keeps for a child without constraints.
    void setX(double x);
    void setY(double y);
    double layoutWidth() const { return m_bounds.width(); }
    double layoutHeight() const { return m_bounds.height(); }

    void setLeft(double v);
    void setRight(double v);
    void setTop(double v);
    void setBottom(double v);
    void setHorizontalCenter(double v);
    void setVerticalCenter(double v);

    // --- Visibility, alpha, depth and shadow ------------------------------------------------
    // An invisible component still takes its place in the layout unless it is left out of it.
    void setVisible(bool visible) override;
    bool visibleFlag() const { return m_visible; }
    void setIncludeInLayout(bool include);

    // Alpha multiplies down the tree: a child is drawn at its own alpha times its ancestors'.
    void setAlpha(double alpha);
    double alpha() const { return m_alpha; }
    double effectiveAlpha() const;

    // Children of a group are stacked by depth, then by their order; higher depth on top.
    void setDepth(int depth);
    int depth() const { return m_depth; }

    void setDropShadow(const std::optional<DropShadow>& shadow);

    // --- Mouse input ------------------------------------------------------------------------
    // A component that does not take the mouse lets presses through to what lies below.
    void setMouseEnabled(bool enabled);
    bool mouseEnabled() const { return m_mouseEnabled; }
    // Ends a press without a click or a release event: a scroller took the gesture over.
    void cancelPress();
    // Dispatches a mouse event here and on each ancestor component in turn (bubbling).
    void dispatchMouseEvent(const QString& type, const QPointF& localPos, bool buttonDown = false);

    // --- Measuring and layout ---------------------------------------------------------------
    double measuredWidth() const override;
    double measuredHeight() const override;
    double measuredMinWidth() const override;
    double measuredMinHeight() const override;

    void invalidateSize();
    void invalidateDisplayList();
    // Runs every pending layout pass now (for every component, not only this one).
    void validateNow();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // --- Styles -----------------------------------------------------------------------------
    // A style set here wins over the style sheet and over inherited values.
    void setStyle(const QString& name, const QVariant& value);
    void clearStyle(const QString& name);
    bool hasOwnStyle(const QString& name) const { return m_styles.contains(name); }
    QVariant ownStyle(const QString& name) const { return m_styles.value(name); }
    // The style in force: own, then style sheet rules matching this component, then (for an
    // inheriting style) the parent's, then the style sheet's global value.
    QVariant getStyle(const QString& name) const;
    double styleNumber(const QString& name, double fallback = kUnset) const;
    std::optional<quint32> styleColor(const QString& name) const;
    QString styleText(const QString& name) const;

    // Moves whenever a style of this component may have changed: with the style sheet's
    // generation and with the stamps of changes to it or its ancestors. What is read from the
    // styles may be kept while it stays the same.
    quint64 styleVersion() const;

    // Style names (classes), separated by blanks: "LTITLE SUB_TITLE".
    void setStyleName(const QString& names);
    QString styleName() const { return m_styleNames.join(u' '); }
    const QStringList& styleNames() const { return m_styleNames; }
    // The names type selectors match: this class and its bases, most derived first.
    QStringList typeNames() const;
    // The state pseudo-selectors match ("up", "down", "upAndSelected" ...); none by default.
    virtual QString pseudoState() const { return {}; }

    // --- View states ------------------------------------------------------------------------
    void addState(State state);
    ViewStates& states() { return m_states; }
    // Before initialization the state is remembered and entered when the component is
    // initialized; an unknown name is reported to the developer log and changes nothing.
    void setCurrentState(const QString& name);
    QString currentState() const;

    // --- Life cycle -------------------------------------------------------------------------
    bool isInitialized() const { return m_initialized; }
    // Whether "creationComplete" has been dispatched.
    bool isCreationComplete() const { return m_creationComplete; }
    // Creates the children, enters the first state and dispatches "initialize"; the first time
    // only. "creationComplete" follows from the event loop, after a layout pass.
    void initialize();

    // --- Painting ---------------------------------------------------------------------------
    // How an ancestor that paints its plain children in its own pass (a list's row) may paint
    // this component: not at all (it paints in its own paint event), or through paintContent,
    // which draws nothing for a container and the content for a graphic or a text.
    enum class PlainPainting { None, NothingOwn, Content };
    virtual PlainPainting plainPainting() const { return PlainPainting::None; }
    // Paints this component's own content (not its children) with a painter placed at its top
    // left and clipped to what shows of it, as its paint event does.
    virtual void paintContent(QPainter&) {}
    // Whether an ancestor paints this component (it has no widget paint of its own meanwhile).
    bool isPaintedByAncestor() const { return m_paintedByAncestor; }
    // Asks for a repaint of what this component shows: its own widget's, or the ancestor's that
    // paints it.
    void invalidateDisplay();

    // --- Place in the tree ------------------------------------------------------------------
    Component* parentComponent() const;
    Group* parentGroup() const;

signals:
    void resized();

protected:
    // --- Measuring and layout ---------------------------------------------------------------
    // Sets the measured size from the content; the default measures nothing (0 × 0).
    virtual void measure();
    void setMeasuredSize(double width, double height);
    void setMeasuredMinSize(double width, double height);
    // Lays the content out in the given size.
    virtual void updateDisplayList(double width, double height);

    // --- Geometry ---------------------------------------------------------------------------
    void layoutSizeChanged() override;
    void layoutPositionChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    // A pop-up lies on a window without being part of its layout: it sizes and places itself
    // against that window (explicit, percent or preferred size at its own x and y).
    void setPopUpRoot(bool popUp);
    bool isPopUpRoot() const { return m_popUpRoot; }

    // --- Styles -----------------------------------------------------------------------------
    // A style changed on this component or came to it; the empty name means any style.
    virtual void styleChanged(const QString& name);
    // The rules may now match this component and its subtree otherwise (its pseudo-state
    // changed): their resolved styles are read again, nothing else is told.
    void stylesMayMatchOtherwise();
    bool event(QEvent* event) override;

    // --- Life cycle -------------------------------------------------------------------------
    virtual void createChildren() {}
    void showEvent(QShowEvent* event) override;

    // --- Painting ---------------------------------------------------------------------------
    // Takes over the painting of the children whose whole subtree paints plainly, from the
    // bottom of the stack up to the first child that does not; the rest paint themselves. Each
    // widget painted costs a painter and a clip set-up of its own, so a row of a dozen labels
    // and boxes drawn in one pass costs a fraction of them drawn one by one. Run again after
    // children change; paintAdoptedChildren() draws them, in stacking order.
    void adoptPlainChildren();
    void paintAdoptedChildren(QPainter& painter, const QRect& region);

    // --- Mouse input ------------------------------------------------------------------------
    // The component went down, up or out of the pressed state (for buttons).
    virtual void pressChanged() {}
    bool isPressed() const { return m_pressed; }
    bool isPointerInside() const { return m_pointerInside; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class LayoutManager;
    friend class Group;
    friend class StyleManager;

    // --- Measuring and layout ---------------------------------------------------------------
    void ensureMeasured() const;
    void invalidateParentLayout();
    void validateDisplayList();
    void sizeChanged();
    void dispatchSizeNotices();

    // Measured sizes are a cache of measure().
    mutable bool m_measureValid = false;
    mutable bool m_measuring = false;
    mutable double m_measuredWidth = 0;
    mutable double m_measuredHeight = 0;
    mutable double m_measuredMinWidth = 0;
    mutable double m_measuredMinHeight = 0;

    bool m_displayListPending = false;
    bool m_sizeNoticePending = false;
    QSizeF m_notifiedSize{-1, -1};

    // --- Geometry ---------------------------------------------------------------------------
    void applyGeometry();
    // The same for a child of `parent` (its parent component, which the caller knows).
    void applyGeometryIn(Component* parent);
    // While a group lays its elements out, their widgets stay where they are and move once, to
    // the final place, when the group lets them go; `m_geometryPending` says the bounds changed
    // meanwhile (or were never applied).
    bool m_geometryHeld = false;
    bool m_geometryPending = true;
    // A child that lies wholly outside its parent before and after a change keeps its widget
    // where it was (outside too) until it comes into view or the parent changes size.
    bool m_geometryDeferred = false;
    bool m_hasDeferredChildren = false;
    // A group places its elements by their layout bounds and nothing else (no transform), so
    // its elements may wait outside it.
    bool m_isGroup = false;
    void applyDeferredChildGeometry();
    void validateRootGeometry();
    void validatePopUpGeometry();

    // The size a root window last gave itself; a different size was given from outside.
    QSize m_rootSizeSet;
    bool m_popUpRoot = false;

    // --- Visibility, alpha and depth --------------------------------------------------------
    bool m_visible = true;
    double m_alpha = 1;
    int m_depth = 0;

    // --- Styles -----------------------------------------------------------------------------
    void notifyStyleChange(const QString& name, bool subtree);
    void notifyStyleChange(const QString& name, bool subtree, quint64 stamp);
    void stampStyles(quint64 stamp);
    QVariant resolveStyle(const QString& name) const;

    QHash<QString, QVariant> m_styles;
    QStringList m_styleNames;
    mutable QHash<QString, QVariant> m_styleCache;
    mutable quint64 m_styleCacheGeneration = 0; // the styleVersion m_styleCache was read at
    quint64 m_styleStamp = 0;                   // the last change to this one or its ancestors

    // --- View states ------------------------------------------------------------------------
    void changeState(const QString& name);

    ViewStates m_states;
    QString m_pendingState;
    bool m_hasPendingState = false;

    // --- Life cycle -------------------------------------------------------------------------
    bool m_initialized = false;
    bool m_creationComplete = false;

    // --- Painting ---------------------------------------------------------------------------
    bool paintsPlainly() const;
    void setPaintedByAncestor(bool painted);
    void markSubtree(bool painted, bool& changed);
    void releaseUpdates();
    void paintingTreeChanged(QEvent::Type type);
    Component* paintingAncestor() const;

    bool m_paintedByAncestor = false;
    bool m_updatesTakenOver = false; // updates turned off here for an ancestor that paints

    // --- Mouse input ------------------------------------------------------------------------
    void dispatchBubbling(const QString& type, const QPointF& localPos, bool buttonDown = false);

    bool m_mouseEnabled = true;
    bool m_pressed = false;
    bool m_pointerInside = false;
};

// Finds the component with the given id (objectName) in the tree below `root`.
template <class T = Component>
T* findById(QObject* root, const QString& id) {
    return root ? root->findChild<T*>(id) : nullptr;
}

} // namespace ui
