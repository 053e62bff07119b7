#pragma once

#include "ui/controls/scrollable.h"
#include "ui/core/component.h"

namespace ui {

class Group;

// Shows its viewport (a group) in its own bounds and scrolls the viewport's content under a
// finger or a wheel. Each direction has a policy: "off" never scrolls, "on" and "auto" scroll
// when the content is larger than the scroller (a touch screen shows no scroll bars). The scroll
// positions are the viewport's; the viewport dispatches their property-change events. In the
// directions the scroller scrolls, a position past the end follows the end when it comes up (the
// scroller grew or the content shrank).
class Scroller : public Component, public Scrollable {
    Q_OBJECT
public:
    enum class ScrollPolicy { Auto, On, Off };

    explicit Scroller(QWidget* parent = nullptr);

    // The scroller owns the viewport from then on.
    void setViewport(Group* viewport);
    Group* viewport() const { return m_viewport; }

    ScrollPolicy horizontalScrollPolicy() const { return m_horizontalPolicy; }
    ScrollPolicy verticalScrollPolicy() const { return m_verticalPolicy; }
    void setHorizontalScrollPolicy(ScrollPolicy policy);
    void setVerticalScrollPolicy(ScrollPolicy policy);

    double horizontalScrollPosition() const;
    double verticalScrollPosition() const;
    void setHorizontalScrollPosition(double position);
    void setVerticalScrollPosition(double position);
    // The viewport's content size (its natural size), for "how far down is the end".
    double contentWidth() const;
    double contentHeight() const;

    // Scrollable
    Component* scrollComponent() override { return this; }
    QPointF scrollPosition() const override;
    void setScrollPosition(QPointF position) override;
    QPointF maxScrollPosition() const override;

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Qt::Orientations scrolledDirections() const;

    Group* m_viewport = nullptr;
    ScrollPolicy m_horizontalPolicy = ScrollPolicy::Auto;
    ScrollPolicy m_verticalPolicy = ScrollPolicy::Auto;
};

} // namespace ui
