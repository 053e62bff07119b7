#pragma once

#include "ui/core/units.h"

#include <QRectF>

#include <algorithm>

namespace ui {

// Edge and centre constraints, as offsets in layout units from the parent's edges or centre.
struct Constraints {
    double left = kUnset;
    double right = kUnset;
    double top = kUnset;
    double bottom = kUnset;
    double horizontalCenter = kUnset;
    double verticalCenter = kUnset;
};

// What a layout needs of the things it places: components and the layers of a skin alike.
class LayoutElement {
public:
    // The ceiling for sizes that have no maximum of their own.
    static constexpr double kDefaultMaxSize = 10000;

    virtual ~LayoutElement() = default;

    virtual bool includeInLayout() const = 0;
    virtual double percentWidth() const = 0;
    virtual double percentHeight() const = 0;
    virtual const Constraints& constraints() const = 0;
    virtual double preferredWidth() const = 0;
    virtual double preferredHeight() const = 0;
    virtual double minBoundsWidth() const = 0;
    virtual double minBoundsHeight() const = 0;
    virtual double maxBoundsWidth() const = 0;
    virtual double maxBoundsHeight() const = 0;
    // The current position and size in the parent.
    virtual QRectF layoutBounds() const = 0;
    // Gives the element a size; an unset dimension takes its preferred size.
    virtual void setLayoutBoundsSize(double width, double height) = 0;
    virtual void setLayoutBoundsPosition(double x, double y) = 0;
};

// The size settings an element carries: explicit, percent, minimum and maximum sizes.
struct SizeSpec {
    double explicitWidth = kUnset;
    double explicitHeight = kUnset;
    double percentWidth = kUnset;
    double percentHeight = kUnset;
    double explicitMinWidth = kUnset;
    double explicitMinHeight = kUnset;
    double explicitMaxWidth = kUnset;
    double explicitMaxHeight = kUnset;
};

// The common implementation of LayoutElement: preferred size from explicit or measured size
// held between the minimum and maximum.
class LayoutElementBase : public LayoutElement {
public:
    const SizeSpec& sizeSpec() const { return m_spec; }
    double explicitWidth() const { return m_spec.explicitWidth; }
    double explicitHeight() const { return m_spec.explicitHeight; }
    double explicitMinWidth() const { return m_spec.explicitMinWidth; }
    double explicitMinHeight() const { return m_spec.explicitMinHeight; }
    double explicitMaxWidth() const { return m_spec.explicitMaxWidth; }
    double explicitMaxHeight() const { return m_spec.explicitMaxHeight; }

    bool includeInLayout() const override { return m_includeInLayout; }
    double percentWidth() const override { return m_spec.percentWidth; }
    double percentHeight() const override { return m_spec.percentHeight; }
    const Constraints& constraints() const override { return m_constraints; }

    double preferredWidth() const override {
        return preferred(m_spec.explicitWidth, measuredWidth(), m_spec.explicitMinWidth,
                         m_spec.explicitMaxWidth);
    }
    double preferredHeight() const override {
        return preferred(m_spec.explicitHeight, measuredHeight(), m_spec.explicitMinHeight,
                         m_spec.explicitMaxHeight);
    }
    double minBoundsWidth() const override {
        return minBound(m_spec.explicitMinWidth, measuredMinWidth(), m_spec.explicitMaxWidth);
    }
    double minBoundsHeight() const override {
        return minBound(m_spec.explicitMinHeight, measuredMinHeight(), m_spec.explicitMaxHeight);
    }
    double maxBoundsWidth() const override {
        return valueOr(m_spec.explicitMaxWidth, kDefaultMaxSize);
    }
    double maxBoundsHeight() const override {
        return valueOr(m_spec.explicitMaxHeight, kDefaultMaxSize);
    }
    QRectF layoutBounds() const override { return m_bounds; }
    void setLayoutBoundsSize(double width, double height) override;
    void setLayoutBoundsPosition(double x, double y) override;

    virtual double measuredWidth() const = 0;
    virtual double measuredHeight() const = 0;
    virtual double measuredMinWidth() const { return 0; }
    virtual double measuredMinHeight() const { return 0; }

protected:
    // Called after the layout gave the element another size or position.
    virtual void layoutSizeChanged() {}
    virtual void layoutPositionChanged() {}

    static double preferred(double explicitSize, double measured, double min, double max) {
        if (isSet(explicitSize))
            return explicitSize;
        double size = measured;
        if (isSet(min) && size < min)
            size = min;
        if (isSet(max) && size > max)
            size = max;
        return size;
    }
    static double minBound(double explicitMin, double measuredMin, double explicitMax) {
        if (isSet(explicitMin))
            return explicitMin;
        double size = valueOr(measuredMin, 0);
        if (isSet(explicitMax))
            size = std::min(size, explicitMax);
        return size;
    }

    SizeSpec m_spec;
    Constraints m_constraints;
    bool m_includeInLayout = true;
    QRectF m_bounds;
};

} // namespace ui
