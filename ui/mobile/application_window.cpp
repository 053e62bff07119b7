#include "ui/mobile/application_window.h"

#include "ui/mobile/popup_container.h"
#include "ui/mobile/view.h"

#include "runtime/system/native_application.h"

namespace ui {

ApplicationWindow::ApplicationWindow(QWidget* parent)
    : Group(parent)
    , m_navigator(new ViewNavigator) {
    m_navigator->setPercentWidth(100);
    m_navigator->setPercentHeight(100);
    addElement(m_navigator);
    // Views hear the application go to the background and come back as the runtime tells it.
    auto* application = runtime::NativeApplication::nativeApplication();
    application->addEventListener(runtime::NativeApplication::ACTIVATE, this,
                                  [](runtime::Event&) { View::broadcastApplicationActive(true); });
    application->addEventListener(runtime::NativeApplication::DEACTIVATE, this,
                                  [](runtime::Event&) { View::broadcastApplicationActive(false); });
}

ApplicationWindow::~ApplicationWindow() {
    // The keyboard focus leaves while the window is still whole: a focus-out handler may change
    // what the window shows (a text input brings its prompt back), which it cannot do once the
    // window is half taken apart.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // Pop-ups lie on the window without belonging to it: their owners keep them.
    const auto popUps = findChildren<SkinnablePopUpContainer*>(Qt::FindDirectChildrenOnly);
    for (SkinnablePopUpContainer* p : popUps) {
        p->close();
        p->setParent(nullptr);
    }
}

void ApplicationWindow::setFirstView(ViewNavigator::ViewFactory firstView) {
    m_navigator->setFirstView(std::move(firstView));
}

void ApplicationWindow::measure() {
    setMeasuredSize(kDefaultWidth, kDefaultHeight);
}

QWidget* stageOf(const QWidget* widget) {
    return widget ? widget->window() : nullptr;
}

bool stageUpright(const QWidget* stage) {
    return stage && stage->height() >= stage->width();
}

QSizeF screenSize(const QWidget* widget) {
    const QWidget* stage = stageOf(widget);
    return stage ? QSizeF(stage->size()) : QSizeF();
}

double runtimeDpi(const QWidget* widget) {
    const QWidget* stage = stageOf(widget);
    const double ratio = stage ? stage->devicePixelRatioF() : 1.0;
    return kApplicationDpi * ratio;
}

} // namespace ui
