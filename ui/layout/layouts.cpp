/*
 * Computes container sizes and places elements, either by edge and centre constraints or in a row
 * or column. Measuring combines the preferred and minimum sizes of the elements. Arranging sizes
 * an element first and then reads its bounds back, because an unset dimension only becomes a
 * number there, and the position depends on it. Rows and columns share one algorithm, written in
 * terms of a major axis (along) and a minor axis (across). The origin is where the content starts
 * in the container: it is added to positions and never to sizes.
 */
#include "ui/layout/layouts.h"

#include <cmath>
#include <utility>

namespace ui {

namespace {

// Layout sizes round halves up (2.5 → 3, -2.5 → -2), never to even.
double roundHalfUp(double v) {
    // std::round would take -2.5 away from zero to -3, so the half is added before flooring.
    return std::floor(v + 0.5);
}

// The largest size an element may take with a percent size under the basic layout, so that it
// stays inside the container given its other constraints.
double maxSizeToFitIn(double total, double center, double low, double high, double position) {
    // Moving a centred element off centre costs room on both sides: in a total of 100 with an
    // offset of 10, the limit is 80, which then spans 20 to 100.
    if (isSet(center))
        return total - 2 * std::abs(center);
    if (isSet(low))
        return isSet(high) ? total - low - high : total - low;
    if (isSet(high))
        return total - high;
    // Without constraints the element stays where it is, so only the room from there to the far
    // edge is left.
    return total - position;
}

// How much room an element needs beside its own size, from its constraints on one axis.
double extent(double low, double high, double center, double position) {
    // The order of the tests sets the precedence: a pair of edges counts before the centre, and
    // the centre before a single edge.
    if (isSet(low) && isSet(high))
        return low + high;
    // The offset counts twice because centring splits the free room evenly: a size of 50 at offset
    // 10 needs 70, where it starts at 10 + 10 = 20 and ends at 70.
    if (isSet(center))
        return std::abs(center) * 2;
    if (isSet(low) || isSet(high))
        return valueOr(low, 0) + valueOr(high, 0);
    return position;
}

} // namespace

// Elements may overlap here, so the container needs the largest single requirement, not a sum.
// Without included elements the result is zero.
Measurement BasicLayout::measure(const std::vector<LayoutElement*>& elements,
                                 QPointF origin) const {
    double width = 0, height = 0, minWidth = 0, minHeight = 0;
    for (LayoutElement* e : elements) {
        if (!e->includeInLayout())
            continue;
        const Constraints& c = e->constraints();
        // Takes the origin out of the stored position, so scrolling does not change the measured
        // size: with an origin of -30, an element now at -10 counts as standing at 20.
        const QRectF b = e->layoutBounds().translated(-origin);
        const double extX = extent(c.left, c.right, c.horizontalCenter, b.x());
        const double extY = extent(c.top, c.bottom, c.verticalCenter, b.y());
        const double prefW = e->preferredWidth();
        const double prefH = e->preferredHeight();
        width = std::max(width, extX + prefW);
        height = std::max(height, extY + prefH);
        // The minimum counts only where the container decides the element's size.
        const bool parentSizesWidth = isSet(e->percentWidth()) || (isSet(c.left) && isSet(c.right));
        const bool parentSizesHeight =
            isSet(e->percentHeight()) || (isSet(c.top) && isSet(c.bottom));
        // An element that keeps its preferred size cannot shrink with the container, so that size
        // counts towards the container's minimum too.
        minWidth = std::max(minWidth, extX + (parentSizesWidth ? e->minBoundsWidth() : prefW));
        minHeight = std::max(minHeight, extY + (parentSizesHeight ? e->minBoundsHeight() : prefH));
    }
    Measurement m;
    // An explicit size is not held to the explicit minimum, so the preferred total can come out
    // below the minimum one and is raised to it here.
    m.width = std::ceil(std::max(width, minWidth));
    m.height = std::ceil(std::max(height, minHeight));
    m.minWidth = std::ceil(minWidth);
    m.minHeight = std::ceil(minHeight);
    return m;
}

// For each element the size comes first, then the position. Both axes follow the same rules
// independently.
void BasicLayout::arrange(const std::vector<LayoutElement*>& elements, double width, double height,
                          QPointF origin) const {
    for (LayoutElement* e : elements) {
        if (!e->includeInLayout())
            continue;
        const Constraints& c = e->constraints();
        const QRectF before = e->layoutBounds().translated(-origin);
        double childW = kUnset, childH = kUnset;
        double maxW = e->maxBoundsWidth(), maxH = e->maxBoundsHeight();

        // Two opposite edges fix the size and override a percent size.
        if (isSet(c.left) && isSet(c.right)) {
            childW = width - c.right - c.left;
        } else if (isSet(e->percentWidth())) {
            // The percent applies to what the edge offsets leave over: 50 % in a width of 200 with
            // left 20 gives 90. Percents above 100 count as 100.
            double available = width - valueOr(c.left, 0) - valueOr(c.right, 0);
            childW = roundHalfUp(available * std::min(e->percentWidth() * 0.01, 1.0));
            // With no constraints, 100 % in a width of 200 at position 30 is held to 170, so the
            // element does not run past the far edge.
            maxW = std::min(maxW,
                            maxSizeToFitIn(width, c.horizontalCenter, c.left, c.right, before.x()));
        }
        if (isSet(c.top) && isSet(c.bottom)) {
            childH = height - c.bottom - c.top;
        } else if (isSet(e->percentHeight())) {
            double available = height - valueOr(c.top, 0) - valueOr(c.bottom, 0);
            childH = roundHalfUp(available * std::min(e->percentHeight() * 0.01, 1.0));
            maxH = std::min(maxH,
                            maxSizeToFitIn(height, c.verticalCenter, c.top, c.bottom, before.y()));
        }
        // The minimum is applied last, so it wins over the maximum.
        if (isSet(childW))
            childW = std::max(e->minBoundsWidth(), std::min(maxW, childW));
        if (isSet(childH))
            childH = std::max(e->minBoundsHeight(), std::min(maxH, childH));
        // A dimension still unset here, with neither an edge pair nor a percent, takes the
        // preferred size.
        e->setLayoutBoundsSize(childW, childH);

        // An element without a constraint on an axis keeps its own place there.
        const QRectF sized = e->layoutBounds();
        // These positions already contain the origin, so an unconstrained axis hands them back
        // unchanged, while the constrained cases below work in container coordinates and add it.
        double x = sized.x(), y = sized.y();
        // For the position the centre wins over left, and left over right. A size of 51 centred in
        // 200 gives 74.5, rounded to 75.
        if (isSet(c.horizontalCenter))
            x = roundHalfUp((width - sized.width()) / 2 + c.horizontalCenter) + origin.x();
        else if (isSet(c.left))
            x = c.left + origin.x();
        else if (isSet(c.right))
            x = width - sized.width() - c.right + origin.x();
        if (isSet(c.verticalCenter))
            y = roundHalfUp((height - sized.height()) / 2 + c.verticalCenter) + origin.y();
        else if (isSet(c.top))
            y = c.top + origin.y();
        else if (isSet(c.bottom))
            y = height - sized.height() - c.bottom + origin.y();
        e->setLayoutBoundsPosition(x, y);
    }
}

// Shares space by percent within each share's minimum and maximum. A share that breaks a limit is
// fixed at it, and the rest is shared out again: two 50 % shares of 300, the first with a minimum
// of 200, end at 200 and 100. The vector may be reordered, so callers must identify a share by its
// element. The result is the whole space left over, never negative.
double flexChildrenProportionally(double spaceForChildren, double spaceToDistribute,
                                  double totalPercent, std::vector<FlexShare>& shares) {
    std::size_t flexible = shares.size();
    double consumed = 0;
    bool done = false;
    while (!done) {
        consumed = 0;
        done = true;
        // A total below 100 % leaves space unused; that space first serves the minimums.
        double unused = spaceToDistribute - spaceForChildren * totalPercent / 100;
        // Percents refer to spaceForChildren: two shares of 25 % in a space of 200 distribute 100
        // and leave 100 unused.
        if (unused > 0)
            spaceToDistribute -= unused;
        else
            unused = 0;
        // Once the last flexible share is fixed the total can reach zero, which must not be
        // divided by.
        const double perPercent = totalPercent > 0 ? spaceToDistribute / totalPercent : 0;
        for (std::size_t i = 0; i < flexible; ++i) {
            FlexShare& share = shares[i];
            const double size = share.percent * perPercent;
            if (size < share.min || size > share.max) {
                const double fixed = size < share.min ? share.min : share.max;
                share.size = fixed;
                totalPercent -= share.percent;
                // The fixed share leaves the flexible ones; sharing starts again.
                std::swap(shares[i], shares[--flexible]);
                // A limit that fits in the unused space costs the other shares nothing: if one of
                // those two 25 % shares has a minimum of 70, it comes out of the unused 100 and
                // the other still gets 50.
                if (unused >= fixed) {
                    unused -= fixed;
                } else {
                    spaceToDistribute -= fixed - unused;
                    unused = 0;
                }
                // The value per percent is now out of date, so the sizes given in this pass are
                // computed again. Every restart has one flexible share fewer, which ends the loop.
                done = false;
                break;
            }
            share.size = size;
            consumed += size;
        }
    }
    return std::max(0.0, std::floor(spaceToDistribute - consumed));
}

// Translates between along/across and width/height for one orientation, so that the code below
// needs no second version for columns. It also carries the alignment and paddings already sorted
// by axis.
struct LinearLayout::Axes {
    bool horizontal;

    double majorPercent(const LayoutElement* e) const {
        return horizontal ? e->percentWidth() : e->percentHeight();
    }
    double minorPercent(const LayoutElement* e) const {
        return horizontal ? e->percentHeight() : e->percentWidth();
    }
    double prefMajor(const LayoutElement* e) const {
        return horizontal ? e->preferredWidth() : e->preferredHeight();
    }
    double prefMinor(const LayoutElement* e) const {
        return horizontal ? e->preferredHeight() : e->preferredWidth();
    }
    double minMajor(const LayoutElement* e) const {
        return horizontal ? e->minBoundsWidth() : e->minBoundsHeight();
    }
    double minMinor(const LayoutElement* e) const {
        return horizontal ? e->minBoundsHeight() : e->minBoundsWidth();
    }
    double maxMajor(const LayoutElement* e) const {
        return horizontal ? e->maxBoundsWidth() : e->maxBoundsHeight();
    }
    double maxMinor(const LayoutElement* e) const {
        return horizontal ? e->maxBoundsHeight() : e->maxBoundsWidth();
    }
    double major(const QRectF& r) const { return horizontal ? r.width() : r.height(); }
    double minor(const QRectF& r) const { return horizontal ? r.height() : r.width(); }
    // An unset size passes through to the element, which then takes its preferred size on that
    // axis.
    void setSize(LayoutElement* e, double majorSize, double minorSize) const {
        if (horizontal)
            e->setLayoutBoundsSize(majorSize, minorSize);
        else
            e->setLayoutBoundsSize(minorSize, majorSize);
    }
    void setPosition(LayoutElement* e, double majorPos, double minorPos) const {
        if (horizontal)
            e->setLayoutBoundsPosition(majorPos, minorPos);
        else
            e->setLayoutBoundsPosition(minorPos, majorPos);
    }

    // Where the rows or columns start across, and how the elements align along.
    enum class Cross { Start, Center, End, Justify, ContentJustify };
    // Both justify values act on the size of the elements; for the position they behave like
    // Start.
    Cross cross;
    double alongFactor; // 0 start, 0.5 centre, 1 end
    double padMajorStart, padMajorEnd, padMinorStart, padMinorEnd;
};

LinearLayout::Axes LinearLayout::axes() const {
    Axes a{m_orientation == Orientation::Horizontal, Axes::Cross::Start, 0, 0, 0, 0, 0};
    // Relies on the numeric order of the alignment enums: 0 is start, 1 centre and 2 end. The
    // justify values have no meaning along the axis and fall back to start.
    auto factorOf = [](int index) { return index == 1 ? 0.5 : index == 2 ? 1.0 : 0.0; };
    if (a.horizontal) {
        a.alongFactor = factorOf(int(m_horizontalAlign) <= 2 ? int(m_horizontalAlign) : 0);
        switch (m_verticalAlign) {
        case VerticalAlign::Top:
            a.cross = Axes::Cross::Start;
            break;
        case VerticalAlign::Middle:
            a.cross = Axes::Cross::Center;
            break;
        case VerticalAlign::Bottom:
            a.cross = Axes::Cross::End;
            break;
        case VerticalAlign::Justify:
            a.cross = Axes::Cross::Justify;
            break;
        case VerticalAlign::ContentJustify:
            a.cross = Axes::Cross::ContentJustify;
            break;
        }
        a.padMajorStart = m_paddingLeft;
        a.padMajorEnd = m_paddingRight;
        a.padMinorStart = m_paddingTop;
        a.padMinorEnd = m_paddingBottom;
    } else {
        a.alongFactor = factorOf(int(m_verticalAlign) <= 2 ? int(m_verticalAlign) : 0);
        switch (m_horizontalAlign) {
        case HorizontalAlign::Left:
            a.cross = Axes::Cross::Start;
            break;
        case HorizontalAlign::Center:
            a.cross = Axes::Cross::Center;
            break;
        case HorizontalAlign::Right:
            a.cross = Axes::Cross::End;
            break;
        case HorizontalAlign::Justify:
            a.cross = Axes::Cross::Justify;
            break;
        case HorizontalAlign::ContentJustify:
            a.cross = Axes::Cross::ContentJustify;
            break;
        }
        a.padMajorStart = m_paddingTop;
        a.padMajorEnd = m_paddingBottom;
        a.padMinorStart = m_paddingLeft;
        a.padMinorEnd = m_paddingRight;
    }
    return a;
}

// Every element is measured by its size alone: the origin changes nothing.
Measurement LinearLayout::measure(const std::vector<LayoutElement*>& elements, QPointF) const {
    const Axes a = axes();
    // ContentJustify is left out on purpose of the minimum below: arrange never makes its elements
    // narrower than the largest preferred size.
    const bool justified = a.cross == Axes::Cross::Justify;
    double major = 0, minMajor = 0, minor = 0, minMinor = 0;
    int count = 0;
    for (LayoutElement* e : elements) {
        if (!e->includeInLayout())
            continue;
        // Each size is rounded up before summing because arrange also advances by rounded-up
        // sizes: two elements of 10.2 need 22, not 21.
        const double prefMajor = std::ceil(a.prefMajor(e));
        const double prefMinor = std::ceil(a.prefMinor(e));
        major += prefMajor;
        // Only elements with a percent along the axis can give way, so the others enter the
        // minimum with their full preferred size.
        minMajor += isSet(a.majorPercent(e)) ? std::ceil(a.minMajor(e)) : prefMajor;
        const bool flexibleMinor = isSet(a.minorPercent(e)) || justified;
        minor = std::max(minor, prefMinor);
        minMinor = std::max(minMinor, flexibleMinor ? std::ceil(a.minMinor(e)) : prefMinor);
        ++count;
    }
    // Gaps lie between included elements only: three elements with a gap of 6 add 12, one element
    // adds nothing.
    const double gaps = count > 1 ? (count - 1) * m_gap : 0;
    major += gaps;
    minMajor += gaps;
    const double padMajor = a.padMajorStart + a.padMajorEnd;
    const double padMinor = a.padMinorStart + a.padMinorEnd;
    Measurement m;
    if (a.horizontal) {
        m.width = major + padMajor;
        m.minWidth = minMajor + padMajor;
        m.height = minor + padMinor;
        m.minHeight = minMinor + padMinor;
    } else {
        m.height = major + padMajor;
        m.minHeight = minMajor + padMajor;
        m.width = minor + padMinor;
        m.minWidth = minMinor + padMinor;
    }
    return m;
}

// Sets both sizes of one element. minorSize is the room inside the paddings, the base for
// percents; containerMinor may be larger, and is what justified elements fill.
void LinearLayout::sizeElement(LayoutElement* e, const Axes& a, double majorSize, double minorSize,
                               double containerMinor) const {
    double newMinor = kUnset;
    if (a.cross == Axes::Cross::Justify || a.cross == Axes::Cross::ContentJustify) {
        newMinor = containerMinor;
    } else if (isSet(a.minorPercent(e))) {
        double size = std::min(roundHalfUp(a.minorPercent(e) * 0.01 * minorSize), minorSize);
        size = std::max(a.minMinor(e), std::min(a.maxMinor(e), size));
        // The room is applied last and wins even over the minimum: a minimum of 80 in a room of 50
        // gives 50.
        newMinor = size < minorSize ? size : minorSize;
    }
    a.setSize(e, majorSize, newMinor);
}

// Sizes all elements without a percent first, since the percent shares can only divide what those
// and the gaps leave. Returns the space still free along the axis, which is negative when the
// content overflows.
double LinearLayout::distribute(const std::vector<LayoutElement*>& elements, const Axes& a,
                                double targetMajor, double targetMinor,
                                double containerMinor) const {
    double space = targetMajor;
    double totalPercent = 0;
    std::vector<FlexShare> shares;
    int count = 0;
    for (LayoutElement* e : elements) {
        if (!e->includeInLayout())
            continue;
        ++count;
        const double percent = a.majorPercent(e);
        if (isSet(percent)) {
            totalPercent += percent;
            shares.push_back({e, percent, a.minMajor(e), a.maxMajor(e), 0});
        } else {
            sizeElement(e, a, kUnset, targetMinor, containerMinor);
            // Reads the size back after setting it, as the preferred size was only resolved by
            // that call.
            space -= std::ceil(a.major(e->layoutBounds()));
        }
    }
    if (count > 1)
        space -= (count - 1) * m_gap;
    if (totalPercent > 0) {
        // Percents are of the whole target, but limited by the space left: with a target of 300
        // and a fixed element of 100 (gap 0), 50 % gets 150, while 100 % gets the remaining 200.
        flexChildrenProportionally(targetMajor, space, totalPercent, shares);
        double roundOff = 0;
        // The shares may no longer be in element order. That does no harm, as only sizes are set
        // here and arrange positions by the original list.
        for (const FlexShare& share : shares) {
            // Whole pixels, carrying the rounding error to the next share.
            const double size = roundHalfUp(share.size + roundOff);
            // Three shares of 33.33 become 33, 34 and 33, which add up to 100 instead of losing a
            // pixel.
            roundOff += share.size - size;
            sizeElement(share.element, a, size, targetMinor, containerMinor);
            space -= size;
        }
    }
    return space;
}

// Sizes everything through distribute, then walks the elements once more to position them, because
// alignment along the axis needs the free space that is known only afterwards.
void LinearLayout::arrange(const std::vector<LayoutElement*>& elements, double width, double height,
                           QPointF origin) const {
    const Axes a = axes();
    const double totalMajor = a.horizontal ? width : height;
    const double totalMinor = a.horizontal ? height : width;
    // Paddings larger than the container leave no room rather than a negative one.
    const double targetMajor = std::max(0.0, totalMajor - a.padMajorStart - a.padMajorEnd);
    const double targetMinor = std::max(0.0, totalMinor - a.padMinorStart - a.padMinorEnd);
    double containerMinor = targetMinor;
    // The common size across grows to the largest preferred one, so the content may extend past
    // the container instead of being squeezed.
    if (a.cross == Axes::Cross::ContentJustify) {
        for (LayoutElement* e : elements) {
            if (e->includeInLayout())
                containerMinor = std::max(containerMinor, std::ceil(a.prefMinor(e)));
        }
    }
    const double excess = distribute(elements, a, targetMajor, targetMinor, containerMinor);

    double pos = a.padMajorStart;
    // Overflowing content ignores the alignment and begins at the start padding, so its beginning
    // stays in place. A centred row with 25 free starts 13 further on (12.5 rounded up).
    if (excess > 0) {
        pos += a.alongFactor == 0.5 ? roundHalfUp(excess * 0.5) : excess * a.alongFactor;
    }
    double crossFactor = 0;
    if (a.cross == Axes::Cross::Center)
        crossFactor = 0.5;
    else if (a.cross == Axes::Cross::End)
        crossFactor = 1;
    for (LayoutElement* e : elements) {
        if (!e->includeInLayout())
            continue;
        const QRectF b = e->layoutBounds();
        // For an element of 31 centred in 100 this gives 34.5 plus the padding; the rounding below
        // puts it on a whole pixel.
        double cross = a.padMinorStart + (containerMinor - std::ceil(a.minor(b))) * crossFactor;
        if (crossFactor == 0.5)
            cross = roundHalfUp(cross);
        // The origin is added only here, swapped for columns, so pos keeps counting in content
        // coordinates.
        a.setPosition(e, pos + (a.horizontal ? origin.x() : origin.y()),
                      cross + (a.horizontal ? origin.y() : origin.x()));
        // Advancing by the rounded-up size keeps a fractional element from shifting the following
        // ones off whole pixels.
        pos += std::ceil(a.major(b)) + m_gap;
    }
}

} // namespace ui
