#include "runtime/system/native_application.h"

#include "runtime/system/keyboard_event.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QNetworkInformation>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace runtime {

namespace {

QPointer<NativeApplication>& instanceSlot() {
    static QPointer<NativeApplication> instance;
    return instance;
}

// Windows that make up the application on screen; pop-ups, tool tips and the like come and go
// with them and say nothing about the background.
bool isApplicationWindow(const QWindow* window) {
    const Qt::WindowType type = window->type();
    return type == Qt::Window || type == Qt::Dialog;
}

bool isWindow(const QObject* object) {
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [object](const QWindow* window) {
        return static_cast<const QObject*>(window) == object;
    });
}

bool isOnScreen(const QWindow* window) {
    return window->isVisible() && !(window->windowStates() & Qt::WindowMinimized);
}

} // namespace

NativeApplication* NativeApplication::nativeApplication() {
    QPointer<NativeApplication>& slot = instanceSlot();
    if (!slot) {
        Q_ASSERT(QCoreApplication::instance());
        slot = new NativeApplication(QCoreApplication::instance());
    }
    return slot;
}

NativeApplication::NativeApplication(QObject* parent)
    : QObject(parent) {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(this);
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { m_quitting = true; });
    if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                &NativeApplication::scheduleForegroundCheck);
        for (const QWindow* window : QGuiApplication::topLevelWindows())
            if (isApplicationWindow(window) && isOnScreen(window))
                m_windowShown = true;
    }
}

void NativeApplication::exit(int code) {
    if (m_exitHandler)
        m_exitHandler(code);
    else
        QCoreApplication::exit(code);
}

void NativeApplication::setActive(bool active) {
    if (active == m_active || m_quitting)
        return;
    m_active = active;
    dispatchEvent(std::make_shared<Event>(active ? ACTIVATE : DEACTIVATE));
}

bool NativeApplication::simulateKey(const QString& type, int keyCode) {
    return !dispatchEvent(std::make_shared<KeyboardEvent>(type, keyCode));
}

void NativeApplication::simulateNetworkChange() {
    dispatchEvent(std::make_shared<Event>(NETWORK_CHANGE));
}

bool NativeApplication::hasNetworkChangeHints() {
    loadNetworkInformation();
    return m_networkHints;
}

// Loaded on first need: the platform's backend talks to system services that a process
// without probes has no use for.
void NativeApplication::loadNetworkInformation() {
    if (m_networkInformationTried)
        return;
    m_networkInformationTried = true;
    if (!QNetworkInformation::loadDefaultBackend())
        return;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return;
    m_networkHints = true;
    connect(info, &QNetworkInformation::reachabilityChanged, this,
            &NativeApplication::simulateNetworkChange);
}

bool NativeApplication::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
        break;
    default:
        return false;
    }
    // Every key reaches its window first and is then handed on to the widget with the focus;
    // taking it at the window sees each key once. The filter sees every object's events, some
    // objects made by libraries built without type information (the web engine's items), so
    // the object is only compared with the windows, never called, until it is known to be one.
    if (!isWindow(watched))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return simulateKey(event->type() == QEvent::KeyPress ? KeyboardEvent::KEY_DOWN
                                                             : KeyboardEvent::KEY_UP,
                           key->key());
    }
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
        scheduleForegroundCheck();
        return false;
    default:
        return false;
    }
}

// Window events arrive while the window is still changing; the verdict waits until it is done.
void NativeApplication::scheduleForegroundCheck() {
    if (m_checkScheduled)
        return;
    m_checkScheduled = true;
    QTimer::singleShot(0, this, &NativeApplication::checkForeground);
}

void NativeApplication::checkForeground() {
    m_checkScheduled = false;
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!gui)
        return;
    const Qt::ApplicationState state = QGuiApplication::applicationState();
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
        setActive(false);
        return;
    }
    bool onScreen = false;
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        if (isApplicationWindow(window) && isOnScreen(window))
            onScreen = true;
    if (onScreen) {
        m_windowShown = true;
        setActive(true);
    } else if (m_windowShown) {
        setActive(false);
    }
}

} // namespace runtime
