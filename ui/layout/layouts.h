#pragma once

#include "ui/layout/layout_element.h"

#include <vector>

namespace ui {

// What a layout reports of its content: preferred and minimum size, paddings included.
struct Measurement {
    double width = 0;
    double height = 0;
    double minWidth = 0;
    double minHeight = 0;
};

enum class HorizontalAlign { Left, Center, Right, Justify, ContentJustify };
enum class VerticalAlign { Top, Middle, Bottom, Justify, ContentJustify };

// A layout measures and places the elements of a container. Elements that are not included in
// the layout are skipped by every layout. `origin` is where the content's top left lies in the
// container (a scrolled group's content is moved by its scroll position): the positions read
// from the elements and given to them are moved by it, the sizes and constraints are not.
class LayoutBase {
public:
    virtual ~LayoutBase() = default;
    virtual Measurement measure(const std::vector<LayoutElement*>& elements,
                                QPointF origin = {}) const = 0;
    virtual void arrange(const std::vector<LayoutElement*>& elements, double width, double height,
                         QPointF origin = {}) const = 0;
};

// Places every element by its constraints, or at its own position when it has none; elements
// lie on top of each other.
class BasicLayout : public LayoutBase {
public:
    Measurement measure(const std::vector<LayoutElement*>& elements,
                        QPointF origin = {}) const override;
    void arrange(const std::vector<LayoutElement*>& elements, double width, double height,
                 QPointF origin = {}) const override;
};

// Places the elements in a row (horizontal) or a column (vertical) with a gap between them.
// Percent sizes along the row share out what is left after the fixed sizes and the gaps, in
// proportion to their percentages and within each element's minimum and maximum.
class LinearLayout : public LayoutBase {
public:
    enum class Orientation { Horizontal, Vertical };
    static constexpr double kDefaultGap = 6;

    explicit LinearLayout(Orientation orientation)
        : m_orientation(orientation) {}

    Orientation orientation() const { return m_orientation; }
    double gap() const { return m_gap; }
    void setGap(double gap) { m_gap = gap; }
    double paddingLeft() const { return m_paddingLeft; }
    double paddingTop() const { return m_paddingTop; }
    double paddingRight() const { return m_paddingRight; }
    double paddingBottom() const { return m_paddingBottom; }
    void setPaddingLeft(double v) { m_paddingLeft = v; }
    void setPaddingTop(double v) { m_paddingTop = v; }
    void setPaddingRight(double v) { m_paddingRight = v; }
    void setPaddingBottom(double v) { m_paddingBottom = v; }
    HorizontalAlign horizontalAlign() const { return m_horizontalAlign; }
    void setHorizontalAlign(HorizontalAlign a) { m_horizontalAlign = a; }
    VerticalAlign verticalAlign() const { return m_verticalAlign; }
    void setVerticalAlign(VerticalAlign a) { m_verticalAlign = a; }

    Measurement measure(const std::vector<LayoutElement*>& elements,
                        QPointF origin = {}) const override;
    void arrange(const std::vector<LayoutElement*>& elements, double width, double height,
                 QPointF origin = {}) const override;

private:
    struct Axes;
    Axes axes() const;
    double distribute(const std::vector<LayoutElement*>& elements, const Axes& axes,
                      double targetMajor, double targetMinor, double containerMinor) const;
    void sizeElement(LayoutElement* e, const Axes& axes, double majorSize, double minorSize,
                     double containerMinor) const;

    Orientation m_orientation;
    double m_gap = kDefaultGap;
    double m_paddingLeft = 0;
    double m_paddingTop = 0;
    double m_paddingRight = 0;
    double m_paddingBottom = 0;
    HorizontalAlign m_horizontalAlign = HorizontalAlign::Left;
    VerticalAlign m_verticalAlign = VerticalAlign::Top;
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout()
        : LinearLayout(Orientation::Horizontal) {}
};

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout()
        : LinearLayout(Orientation::Vertical) {}
};

// One flexible element of a row or column while the space is shared out.
struct FlexShare {
    LayoutElement* element = nullptr;
    double percent = 0;
    double min = 0;
    double max = LayoutElement::kDefaultMaxSize;
    double size = 0;
};

// Shares `spaceToDistribute` among `shares` in proportion to their percentages. A total below
// 100 % of `spaceForChildren` leaves the rest unused, and that unused space first serves shares
// held up by their minimum. Shares that hit their minimum or maximum are fixed there and the
// rest is shared again. Returns the space left over, rounded down. The shares may be reordered.
double flexChildrenProportionally(double spaceForChildren, double spaceToDistribute,
                                  double totalPercent, std::vector<FlexShare>& shares);

} // namespace ui
