/*
 * Keeps a screen's title, bar visibility and active state, and announces each real change once.
 * The setters signal the navigator, while setActive, which the navigator calls, sends an event to
 * the view's listeners. Every view also enters a shared list for its lifetime, through which the
 * application's state reaches views that are not on screen.
 */
#include "ui/mobile/view.h"

#include "ui/graphics/paint.h"
#include "ui/mobile/view_navigator.h"

#include <QPainter>
#include <QPointer>

namespace ui {

namespace {

QList<QPointer<View>>& liveViews() {
    static QList<QPointer<View>> views;
    return views;
}

// The groups start hidden because they are not part of the view's own picture; the action bar
// shows them when it takes them over.
HGroup* makeContentGroup(View* view, const QString& styleName) {
    auto* g = new HGroup(view);
    g->setGap(0);
    g->setStyleName(styleName);
    g->setVisible(false);
    return g;
}

} // namespace

View::View(QWidget* parent)
    : Group(parent)
    , m_navigation(makeContentGroup(this, QStringLiteral("navigationGroup")))
    , m_titleContent(makeContentGroup(this, QStringLiteral("titleGroup")))
    , m_action(makeContentGroup(this, QStringLiteral("actionGroup"))) {
    m_titleContent->setVerticalAlign(VerticalAlign::Middle);
    m_titleContent->setHorizontalAlign(HorizontalAlign::Center);
    liveViews().append(this);
}

View::~View() {
    liveViews().removeAll(this);
}

void View::setTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    emit actionBarSettingsChanged();
}

void View::setActionBarVisible(bool visible) {
    if (visible == m_actionBarVisible)
        return;
    m_actionBarVisible = visible;
    emit actionBarSettingsChanged();
}

// Null while the view's direct parent is not a navigator, as before it has been put into one.
ViewNavigator* View::navigator() const {
    return qobject_cast<ViewNavigator*>(parentWidget());
}

void View::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    dispatchEvent(
        std::make_shared<runtime::Event>(active ? event::kViewActivate : event::kViewDeactivate));
}

void View::paintEvent(QPaintEvent*) {
    const auto color = styleColor(QStringLiteral("backgroundColor"));
    if (!color)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(*color, 1));
}

void View::broadcastApplicationActive(bool active) {
    // Handlers may create or destroy views, which changes the shared list, so the loop runs over a
    // copy. A view destroyed on the way reads as null there and is skipped.
    const auto views = liveViews();
    for (const QPointer<View>& v : views) {
        if (v)
            v->dispatchEvent(
                std::make_shared<runtime::Event>(active ? event::kActivate : event::kDeactivate));
    }
}

} // namespace ui
