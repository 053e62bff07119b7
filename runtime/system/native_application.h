#pragma once

#include "runtime/event_dispatcher.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace runtime {

// Whether the device may dim and lock its screen while the application runs.
enum class SystemIdleMode { Normal, KeepAwake };

// The running application as the client sees it: one object per process that tells when the
// application goes to the background and comes back ("deactivate", "activate"), hands every
// key to its listeners before any widget sees it ("keyDown", "keyUp", cancellable), reports
// changes of the network ("networkChange"), keeps the idle mode and ends the application.
//
// On the desktop the application is in the background while it is hidden or suspended, or
// once every window it has shown is minimised or hidden again; a plain loss of the keyboard
// focus to another program is not the background. Only changes are reported: there is no
// "activate" at start-up, and the application starts in the foreground.
class NativeApplication : public QObject, public EventDispatcher {
    Q_OBJECT
public:
    inline static const QString ACTIVATE = QStringLiteral("activate");
    inline static const QString DEACTIVATE = QStringLiteral("deactivate");
    inline static const QString NETWORK_CHANGE = QStringLiteral("networkChange");

    // The back key of phones and tablets; the back button of some keyboards sends it too.
    static constexpr int kBackKey = Qt::Key_Back;

    // The one instance, made on first use as a child of the QCoreApplication (which must
    // exist); it dies with it.
    static NativeApplication* nativeApplication();

    // False while the application is in the background.
    bool isActive() const { return m_active; }

    // Ends the application with `code` once control returns to the event loop.
    void exit(int code = 0);

    // The desktop has no screen lock to hold off, so the mode is only kept.
    SystemIdleMode systemIdleMode() const { return m_idleMode; }
    void setSystemIdleMode(SystemIdleMode mode) { m_idleMode = mode; }

    // Whether the platform reports network changes; without it only probes see them.
    bool hasNetworkChangeHints();

    // Test hooks: what the platform would report, delivered the same way.
    void simulateActivate() { setActive(true); }
    void simulateDeactivate() { setActive(false); }
    // Dispatches a key event; true when a listener prevented its default action.
    bool simulateKey(const QString& type, int keyCode);
    void simulateNetworkChange();
    // Replaces what exit() does (tests record the code instead of ending the run); an empty
    // handler restores the default.
    using ExitHandler = std::function<void(int code)>;
    void setExitHandler(ExitHandler handler) { m_exitHandler = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NativeApplication(QObject* parent);

    void setActive(bool active);
    void scheduleForegroundCheck();
    void checkForeground();
    void loadNetworkInformation();

    bool m_active = true;
    bool m_checkScheduled = false;
    bool m_windowShown = false; // some window has been on screen since start-up
    bool m_quitting = false;
    bool m_networkInformationTried = false;
    bool m_networkHints = false;
    SystemIdleMode m_idleMode = SystemIdleMode::Normal;
    ExitHandler m_exitHandler;
};

} // namespace runtime
