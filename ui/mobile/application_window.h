#pragma once

#include "ui/layout/group.h"
#include "ui/mobile/view_navigator.h"

namespace ui {

// The application's one window, in portrait, and the stage: pop-ups and the web view lie on it.
// Its content is the main navigator with the first view. Unless the platform or the user sizes
// it, it opens at the default size in application pixels; the platform's foreground and
// background changes reach every view as "activate" and "deactivate".
class ApplicationWindow : public Group {
    Q_OBJECT
public:
    static constexpr double kDefaultWidth = 320;
    static constexpr double kDefaultHeight = 480;

    explicit ApplicationWindow(QWidget* parent = nullptr);
    ~ApplicationWindow() override;

    void setFirstView(ViewNavigator::ViewFactory firstView);
    ViewNavigator* navigator() const { return m_navigator; }

protected:
    void measure() override;

private:
    ViewNavigator* m_navigator;
};

// The stage a component lies on: its top-level window.
QWidget* stageOf(const QWidget* widget);
// Whether the stage stands in its default orientation. The window is made in portrait, so the
// default is upright: at least as high as it is wide. Any wider stage is turned.
bool stageUpright(const QWidget* stage);
// The screen rectangle the application lays out in, in application pixels: the stage's size.
QSizeF screenSize(const QWidget* widget);
// The screen's density class at run time (160 times the window scale), against the
// application's 160 dpi.
double runtimeDpi(const QWidget* widget);

} // namespace ui
