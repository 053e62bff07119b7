#pragma once

#include "ui/mobile/popup_container.h"
#include "ui/mobile/view_navigator.h"

namespace ui {

// A pop-up anchored to its owner: a dark rounded frame with an arrow that points at the owner,
// placed after (below) the owner unless there is more room above it, and centred on it along the
// other direction as far as the stage allows. Its content is a small view navigator whose first
// view the opener names; the frame is as large as the navigator's explicit or measured size.
class Callout : public SkinnablePopUpContainer {
    Q_OBJECT
public:
    static constexpr double kFrameThickness = 8;
    static constexpr double kArrowHeight = 12;
    static constexpr double kArrowWidth = 24;
    static constexpr double kStageMargin = 4;

    explicit Callout(QWidget* parent = nullptr);

    void setFirstView(ViewNavigator::ViewFactory firstView);
    ViewNavigator* viewNavigator() const { return m_navigator; }

    // Whether the callout lies below its owner (the arrow on top) or above it.
    bool isBelowOwner() const { return m_below; }
    // Where the arrow's tip is, in the callout's coordinates.
    QPointF arrowTip() const { return m_arrowTip; }

protected:
    void placeOnStage() override;
    void updateDisplayList(double width, double height) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setInsets();

    ViewNavigator* m_navigator;
    bool m_below = true;
    QPointF m_arrowTip;
};

} // namespace ui
