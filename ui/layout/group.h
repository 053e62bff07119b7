#pragma once

#include "ui/core/component.h"
#include "ui/layout/layouts.h"
#include "ui/layout/scroll_end.h"

#include <memory>
#include <vector>

namespace ui {

// A container of elements laid out by its layout: the basic (constraint) layout unless told
// otherwise. Elements are drawn in order, later ones on top, and by depth before that. An
// element taken out of the group stays alive, owned by the group, until it is added elsewhere
// or the group is destroyed.
class Group : public Component {
    Q_OBJECT
public:
    explicit Group(QWidget* parent = nullptr);
    ~Group() override;

    void addElement(Component* element);
    void addElementAt(Component* element, int index);
    void removeElement(Component* element);
    Component* removeElementAt(int index);
    void removeAllElements();
    int numElements() const { return int(m_elements.size()); }
    Component* elementAt(int index) const;
    int elementIndex(const Component* element) const;
    const std::vector<Component*>& elements() const { return m_elements; }

    void setContentLayout(std::unique_ptr<LayoutBase> layout);
    LayoutBase* contentLayout() const { return m_layout.get(); }

    // --- Scrolling (a group as a scroller's viewport) -----------------------------------------
    // The content moves by the scroll position inside the group's bounds, which clip it. A
    // change of position dispatches a property-change event ("horizontalScrollPosition",
    // "verticalScrollPosition") on the group. Positions set in code are not limited; the
    // content size tells how far the content reaches.
    double horizontalScrollPosition() const { return m_scroll.x(); }
    double verticalScrollPosition() const { return m_scroll.y(); }
    void setHorizontalScrollPosition(double position);
    void setVerticalScrollPosition(double position);
    // The directions in which a position past the end follows the end when it comes up (the
    // group grew or its content shrank; see ScrollEnd): those its scroller scrolls.
    void setScrollFollowsEnd(Qt::Orientations directions);
    // The size of the content as last laid out, paddings included (at least the measured size).
    double contentWidth() const;
    double contentHeight() const;

    // A plain group (Group, HGroup, VGroup) draws nothing of its own.
    PlainPainting plainPainting() const override;

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;
    bool event(QEvent* event) override;
    // Only painted when grabbed on its own while an ancestor paints it: it draws its children.
    void paintEvent(QPaintEvent* event) override;

private:
    friend class Component;
    class GeometryHold;
    void restack();
    QWidget* stash();
    void scrollTo(QPointF position);
    void followScrollEnd(double width, double height);
    std::vector<LayoutElement*> layoutElements() const;

    std::vector<Component*> m_elements;
    std::unique_ptr<LayoutBase> m_layout;
    QWidget* m_stash = nullptr;
    QPointF m_scroll;
    Qt::Orientations m_scrollFollowsEnd;
    ScrollEnd m_horizontalEnd;
    ScrollEnd m_verticalEnd;
    QSizeF m_contentExtent;
};

// A group whose elements form a row or a column (gap 6 unless set, no padding).
class LinearGroup : public Group {
    Q_OBJECT
public:
    double gap() const { return linear().gap(); }
    void setGap(double gap);
    void setPaddingLeft(double v);
    void setPaddingTop(double v);
    void setPaddingRight(double v);
    void setPaddingBottom(double v);
    void setPadding(double left, double top, double right, double bottom);
    double paddingLeft() const { return linear().paddingLeft(); }
    double paddingTop() const { return linear().paddingTop(); }
    double paddingRight() const { return linear().paddingRight(); }
    double paddingBottom() const { return linear().paddingBottom(); }
    void setHorizontalAlign(HorizontalAlign align);
    void setVerticalAlign(VerticalAlign align);
    HorizontalAlign horizontalAlign() const { return linear().horizontalAlign(); }
    VerticalAlign verticalAlign() const { return linear().verticalAlign(); }

protected:
    LinearGroup(LinearLayout::Orientation orientation, QWidget* parent);

private:
    LinearLayout& linear() const { return *static_cast<LinearLayout*>(contentLayout()); }
    void changed();
};

class HGroup : public LinearGroup {
    Q_OBJECT
public:
    explicit HGroup(QWidget* parent = nullptr)
        : LinearGroup(LinearLayout::Orientation::Horizontal, parent) {}
};

class VGroup : public LinearGroup {
    Q_OBJECT
public:
    explicit VGroup(QWidget* parent = nullptr)
        : LinearGroup(LinearLayout::Orientation::Vertical, parent) {}
};

} // namespace ui
