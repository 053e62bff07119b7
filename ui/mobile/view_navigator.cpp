/*
 * Makes one view from a factory, stacks it under the action bar and tells it when it is on screen.
 * The view is made in createChildren, or by setFirstView if the navigator is already initialized
 * and has none. From then on the view's signal leads to showViewSettings, which copies title and
 * visibility to the bar. Showing and hiding the navigator lead to updateActivation, which acts
 * later through the deferred queue.
 */
#include "ui/mobile/view_navigator.h"

#include "ui/mobile/action_bar.h"
#include "ui/mobile/view.h"

#include "runtime/deferred_calls.h"

namespace ui {

ViewNavigator::ViewNavigator(QWidget* parent)
    : Component(parent)
    , m_actionBar(new ActionBar(this)) {
    m_actionBar->setId(QStringLiteral("actionBar"));
}

ViewNavigator::ViewNavigator(ViewFactory firstView, QWidget* parent)
    : ViewNavigator(parent) {
    m_firstView = std::move(firstView);
}

ViewNavigator::~ViewNavigator() = default;

// With a view already in place the new factory is only stored; the view on screen is not replaced.
void ViewNavigator::setFirstView(ViewFactory firstView) {
    m_firstView = std::move(firstView);
    if (isInitialized() && !m_activeView)
        makeFirstView();
}

void ViewNavigator::createChildren() {
    if (!m_activeView)
        makeFirstView();
}

void ViewNavigator::makeFirstView() {
    if (!m_firstView)
        return;
    View* view = m_firstView();
    if (!view)
        return;
    // The view is recorded first because showViewSettings reads it below. It needs show() after
    // setParent(), which hides it, and its three groups then leave it for the action bar.
    m_activeView = view;
    view->setParent(this);
    view->show();
    connect(view, &View::actionBarSettingsChanged, this, &ViewNavigator::showViewSettings);
    m_actionBar->showContentGroups(view->navigationContent(), view->titleContent(),
                                   view->actionContent());
    showViewSettings();
    // Before the navigator is initialized, the view is not initialized here.
    if (isInitialized())
        view->initialize();
    invalidateSize();
    invalidateDisplayList();
    updateActivation();
}

void ViewNavigator::showViewSettings() {
    if (!m_activeView)
        return;
    m_actionBar->setTitle(m_activeView->title());
    m_actionBar->setVisible(m_activeView->actionBarVisible());
    invalidateDisplayList();
}

void ViewNavigator::measure() {
    const bool bar = m_activeView && m_activeView->actionBarVisible();
    const double barHeight = bar ? m_actionBar->preferredHeight() : 0;
    const double viewW = m_activeView ? m_activeView->preferredWidth() : 0;
    const double viewH = m_activeView ? m_activeView->preferredHeight() : 0;
    // The heights add up and the wider part sets the width: a bar of 44 over a view of 436 gives
    // 480. A hidden bar counts for nothing in either direction.
    setMeasuredSize(std::max(viewW, bar ? m_actionBar->preferredWidth() : 0), barHeight + viewH);
}

void ViewNavigator::updateDisplayList(double width, double height) {
    const bool bar = m_activeView && m_activeView->actionBarVisible();
    const double barHeight = bar ? m_actionBar->preferredHeight() : 0;
    m_actionBar->setLayoutBoundsSize(width, barHeight);
    m_actionBar->setLayoutBoundsPosition(0, 0);
    if (m_activeView) {
        m_activeView->setLayoutBoundsSize(width, std::max(0.0, height - barHeight));
        m_activeView->setLayoutBoundsPosition(0, barHeight);
    }
}

void ViewNavigator::showEvent(QShowEvent* event) {
    Component::showEvent(event);
    updateActivation();
}

void ViewNavigator::hideEvent(QHideEvent* event) {
    Component::hideEvent(event);
    updateActivation();
}

void ViewNavigator::updateActivation() {
    // Activation follows creation: the view hears "viewActivate" after its creationComplete.
    runtime::callLater(this, [this] {
        if (!m_activeView)
            return;
        if (!m_activeView->isCreationComplete()) {
            // An initialized view will complete soon, so the check is queued again. One that is
            // not initialized ends the chain, which would otherwise requeue itself without end; a
            // later show or hide starts it anew.
            if (m_activeView->isInitialized())
                updateActivation(); // after the view's own completion, which is queued first
            return;
        }
        // Visibility is read when the call runs, not when it was queued, so a quick hide and show
        // leaves the view active without sending events.
        m_activeView->setActive(isVisible());
    });
}

} // namespace ui
