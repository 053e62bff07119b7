#pragma once

#include "ui/core/component.h"

#include <QPointer>

namespace ui {

class HGroup;
class Label;

// A bar of three areas: navigation content on the left, title content in the middle, action
// content on the right, each a row of components at the bar's height. With no title content the
// bar shows its title text (bold, in the titleAlign style: "center" or "left"). It is drawn in
// its chromeColor and its text colour reaches its buttons; buttons in it take the theme's flat
// action-bar skins unless they set their own. A navigator's bar shows the groups of its active
// view; a bar placed in a screen's content has groups of its own.
class ActionBar : public Component {
    Q_OBJECT
public:
    static constexpr double kContentHeight = 43;
    static constexpr double kBorderSize = 1;

    explicit ActionBar(QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    Label* titleDisplay() const { return m_titleDisplay; }

    HGroup* navigationContent() const { return m_navigation; }
    HGroup* titleContent() const { return m_title; }
    HGroup* actionContent() const { return m_action; }

    // Shows other groups (a view's) in the three areas; null puts the bar's own back.
    void showContentGroups(HGroup* navigation, HGroup* title, HGroup* action);

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void adopt(HGroup* group);

    HGroup* m_ownNavigation;
    HGroup* m_ownTitle;
    HGroup* m_ownAction;
    QPointer<HGroup> m_navigation;
    QPointer<HGroup> m_title;
    QPointer<HGroup> m_action;
    Label* m_titleDisplay;
};

} // namespace ui
