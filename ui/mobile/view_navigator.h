#pragma once

#include "ui/core/component.h"
#include "ui/mobile/view.h"

#include <QPointer>

#include <functional>

namespace ui {

class ActionBar;

// Holds a screen: its first view, made when the navigator is created, under an action bar that
// shows the view's title and action-bar content (hidden while the view's actionBarVisible is
// false). The view is active ("viewActivate") while the navigator is on screen.
class ViewNavigator : public Component {
    Q_OBJECT
public:
    using ViewFactory = std::function<View*()>;

    explicit ViewNavigator(QWidget* parent = nullptr);
    // The navigator makes its first view at once when it is given after initialization,
    // otherwise when it is initialized.
    explicit ViewNavigator(ViewFactory firstView, QWidget* parent = nullptr);
    ~ViewNavigator() override;

    void setFirstView(ViewFactory firstView);
    View* activeView() const { return m_activeView; }
    ActionBar* actionBar() const { return m_actionBar; }

protected:
    void createChildren() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void makeFirstView();
    void showViewSettings();
    void updateActivation();

    ViewFactory m_firstView;
    ActionBar* m_actionBar;
    QPointer<View> m_activeView;
};

} // namespace ui
