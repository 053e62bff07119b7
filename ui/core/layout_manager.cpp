/*
 * Queues components for layout and for size notices, and empties both queues in one run, started
 * by a posted event or directly through validateAll. Layouts are drained before notices go out; a
 * notice's listener may queue more layouts, so the run repeats until both queues are empty.
 * Entries are guarded pointers, so a component deleted while waiting is skipped.
 */
#include "ui/core/layout_manager.h"

#include "ui/core/component.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLayout, "zovante.ui.layout")

namespace ui {

namespace {

const QEvent::Type kLayoutEvent = QEvent::Type(QEvent::registerEventType());

// A layout that keeps invalidating itself is cut off rather than hanging the event loop.
constexpr int kMaxPassesPerValidation = 100000;

int treeDepth(const QWidget* w) {
    int depth = 0;
    for (; w; w = w->parentWidget())
        ++depth;
    return depth;
}

} // namespace

LayoutManager& LayoutManager::instance() {
    static LayoutManager* manager = new LayoutManager;
    return *manager;
}

void LayoutManager::post() {
    // One event serves everything queued until it arrives. Without an application object nothing
    // is posted and the entries stay queued.
    if (m_posted || !QCoreApplication::instance())
        return;
    m_posted = true;
    QCoreApplication::postEvent(this, new QEvent(kLayoutEvent));
}

void LayoutManager::scheduleLayout(Component* component) {
    m_layouts.append(component);
    post();
}

void LayoutManager::scheduleSizeNotice(Component* component) {
    m_notices.append(component);
    post();
}

void LayoutManager::customEvent(QEvent* event) {
    if (event->type() != kLayoutEvent)
        return;
    m_posted = false;
    validateAll();
}

void LayoutManager::validateAll() {
    // A nested call, such as validateNow() from a listener, returns at once; what it queued is
    // picked up by the loop already running.
    if (m_validating)
        return;
    m_validating = true;
    int passes = 0;
    while (!m_layouts.isEmpty() || !m_notices.isEmpty()) {
        while (!m_layouts.isEmpty()) {
            // The shallowest first: a parent's pass sizes its children before they lay out.
            // Components invalidated meanwhile wait for the next round.
            auto batch = std::exchange(m_layouts, {});
            std::vector<std::pair<int, QPointer<Component>>> ordered;
            ordered.reserve(std::size_t(batch.size()));
            for (const auto& c : std::as_const(batch)) {
                if (c)
                    ordered.emplace_back(treeDepth(c.data()), c);
            }
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [depth, c] : ordered) {
                // Checked again because an earlier pass in this batch may have deleted the
                // component.
                if (c && c->m_displayListPending)
                    c->validateDisplayList();
            }
            passes += int(ordered.size());
            if (passes > kMaxPassesPerValidation) {
                qCWarning(lcLayout) << "layout did not settle; pending passes dropped";
                // Dropped components must lose their pending flag, or invalidateDisplayList would
                // take them as still queued and not schedule them again.
                for (const auto& c : std::as_const(m_layouts)) {
                    if (c)
                        c->m_displayListPending = false;
                }
                m_layouts.clear();
            }
        }
        const auto notices = std::exchange(m_notices, {});
        for (const auto& c : notices) {
            if (c)
                c->dispatchSizeNotices();
        }
    }
    m_validating = false;
}

} // namespace ui
