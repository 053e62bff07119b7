#pragma once

#include <optional>

namespace ui {

// What becomes of a scroll position when the end of the content comes up: the view grew or the
// content shrank. A position past the new end moves back to it, as a scroll bar's value does when
// its range shrinks; left there, the first rows would stay cut off, and a finger could not drag
// them back, as nothing would be left to scroll. Otherwise a position past the end is kept as
// it was set: one set in code before the content has arrived waits for it.
class ScrollEnd {
public:
    // The position to keep after a layout pass whose furthest position is `max`.
    double follow(double position, double max) {
        const bool endCameUp = m_max && max < *m_max;
        m_max = max;
        return endCameUp && position > max ? max : position;
    }

private:
    std::optional<double> m_max; // at the last layout pass; unknown before the first
};

} // namespace ui
