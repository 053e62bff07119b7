#pragma once

// Input as the platform delivers it: to the top-level window, which passes it on to the widget
// under the pointer (an application-wide event filter sees the event for the window and then
// the one for the widget). Positions are in the coordinates of `root`'s top-level widget.
#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace window_input {

inline QWindow* windowOf(QWidget* widget) {
    QWindow* window = widget->window()->windowHandle();
    Q_ASSERT(window);
    return window;
}

// A mouse press at `from`, moves in `steps` equal steps by `by`, and the release there.
inline void mouseDrag(QWidget* root, QPoint from, QPoint by, int steps = 10) {
    QWindow* window = windowOf(root);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(window, from + by * step / steps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
}

inline void mouseTap(QWidget* root, QPoint at) {
    QWindow* window = windowOf(root);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

// One finger on a touch screen; the widgets take no touch events, so Qt makes mouse events of
// it for the window.
inline void touchDrag(QWidget* root, QPoint from, QPoint by, int steps = 10) {
    static QPointingDevice* screen = QTest::createTouchDevice();
    QWindow* window = windowOf(root);
    QTest::touchEvent(window, screen).press(0, from, window);
    for (int step = 1; step <= steps; ++step)
        QTest::touchEvent(window, screen).move(0, from + by * step / steps, window);
    QTest::touchEvent(window, screen).release(0, from + by, window);
}

// Wheel notches (120 a notch) at `at`, sent to the window as the platform sends them.
inline void wheel(QWidget* root, QPoint at, QPoint angleDelta) {
    QWindow* window = windowOf(root);
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marked as from the platform (sendEvent would unmark it): what the widget under the
    // pointer ignores then goes on to its parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window, &event);
}

} // namespace window_input
