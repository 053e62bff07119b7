#pragma once

#include "ui/layout/group.h"

namespace ui {

class HGroup;
class ViewNavigator;

// A screen shown by a ViewNavigator: its content is the group itself; its action-bar content
// (navigation on the left, title in the middle, action on the right) is three groups the
// navigator's action bar shows while the view is active. Those groups are ordinary groups, so
// view states add and remove their children like any other. An empty title content shows the
// view's title text.
//
// Events: "viewActivate" / "viewDeactivate" when it becomes or stops being the active view on
// screen; "activate" / "deactivate" when the application comes to the foreground or goes to the
// background (every view hears them); "widthChanged" / "heightChanged" and "remove" as every
// component.
//
// The backgroundColor style, when set, fills the view behind its content.
class View : public Group {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    ~View() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    bool actionBarVisible() const { return m_actionBarVisible; }
    void setActionBarVisible(bool visible);

    HGroup* navigationContent() const { return m_navigation; }
    HGroup* titleContent() const { return m_titleContent; }
    HGroup* actionContent() const { return m_action; }

    ViewNavigator* navigator() const;
    bool isActive() const { return m_active; }

    // Tells every view that the application came to the foreground (true) or went to the
    // background (false). The application window forwards the platform's state to it.
    static void broadcastApplicationActive(bool active);

signals:
    // The title or the action bar's visibility changed: the navigator shows it again.
    void actionBarSettingsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class ViewNavigator;
    void setActive(bool active);

    QString m_title;
    bool m_actionBarVisible = true;
    bool m_active = false;
    HGroup* m_navigation;
    HGroup* m_titleContent;
    HGroup* m_action;
};

} // namespace ui
