#pragma once

#include "model/LANGModel.h"
#include "runtime/value.h"
#include "ui/mobile/view.h"

#include <QPointer>
#include <QUrl>

#include <array>
#include <memory>
#include <vector>

namespace chat {
class REMOTING;
}

namespace runtime {
class Event;
class KeyboardEvent;
class StatusEvent;
class Timer;
class URLMonitor;
} // namespace runtime

namespace ui {
class DeferredChild;
class SplitViewNavigator;
class ViewNavigator;
} // namespace ui

namespace views_web {

// The home view: the application's only view and the client's navigation controller. It holds
// every screen in seventeen navigators inside one split navigator and shows a screen by
// switching its own view state; screens never show each other, they raise commands on the bus
// and the home view's listeners switch the state or send the request through its web-service
// client. It also starts the client (automatic sign-in or guest entry, version check, camera
// object), watches the network, leaves the room and ends the application after two minutes in
// the background, and opens the payment page.
//
// Its listeners are registered before any screen exists, so for every key it shares with a
// screen it acts first. Its implementation is spread by concern: states and construction here,
// start-up, network and life cycle, commands and back routing, and requests.
class ZOVANTEAPP_HOME : public ui::View {
    Q_OBJECT
public:
    ZOVANTEAPP_HOME();
    ~ZOVANTEAPP_HOME() override;

    // --- Texts ----------------------------------------------------------------------------------
    static const model::LANGModel C_001;
    static const model::LANGModel C_002;
    static const model::LANGModel C_003;
    static const model::LANGModel C_004;
    static const model::LANGModel C_005;
    static const model::LANGModel C_006;
    static const model::LANGModel AS_001;
    static const model::LANGModel AS_003A;
    static const model::LANGModel AS_003B;

    // --- Navigators -----------------------------------------------------------------------------
    ui::SplitViewNavigator* splitNavigator() const { return m_splitNavigator; }
    // Navigator 2, the host list's; null until its first state was applied.
    ui::ViewNavigator* FMS_FRAM() const;
    // Navigator 4, the chat room's.
    ui::ViewNavigator* FRAME_FMS_MENU() const;
    // The navigator `number` (1 to 17) when it has been made, else null.
    ui::ViewNavigator* navigatorAt(int number) const;

    // --- Fields ---------------------------------------------------------------------------------
    std::unique_ptr<chat::REMOTING> MY_REMOTING;
    quint32 delay = 120000;
    quint32 repeat = 1;
    // The exit timer: started each time the application goes to the background.
    std::unique_ptr<runtime::Timer> myTimer;
    // The reachability probe, made by init1 and started once the first screen is entered.
    QPointer<runtime::URLMonitor> MONITOR;
    // How often the probe tests again while the service cannot be reached (milliseconds).
    static constexpr double kRetestInterval = 10000;

    // The probe's address: the build's ZOVANTE_PROBE_URL unless another was set (tests point
    // it at a server of their own).
    static QUrl probeAddress();
    static void setProbeAddress(const QUrl& address);

    // --- Handlers -------------------------------------------------------------------------------
    void SET_ALERT_EVENT();
    void Handler_ACT_ALERT(runtime::Event& e);
    void SET_EVENT();
    void Handler_CONNECT(runtime::Event& e);
    void Handler_VER(runtime::Event& e);
    void Handler_CON(runtime::Event& e);
    void HandlerUID_LOGON(runtime::Event& e);
    void Handler_UID_REG(runtime::Event& e);
    void Handler_FMS_LIST_ALL(runtime::Event& e);
    void Handler_FMS_LIST(runtime::Event& e);
    // The debug hook: does nothing, and is never handed a password.
    void DEV(const QString& message);
    void SET_EVENT_PAY();
    void Handler_PAY(runtime::Event& e);
    void DEACTIVATE_EVENT();
    void ACTIVATE_EVENT();
    void timerHandler(runtime::Event& e);
    void completeHandler(runtime::Event& e);
    // The creation-complete handler: start listeners, hardware keys, reachability probe.
    void init1();
    void NET_STATUS(runtime::StatusEvent& e);
    void handleHardwareKeysDown(runtime::KeyboardEvent& e);
    void handleHardwareKeysUp(runtime::KeyboardEvent& e);
    void Handler_ACT(runtime::Event& e);
    // Whether the start event has led to the first screen (the stored account read).
    bool firstScreenEntered() const { return m_firstScreenEntered; }

signals:
    // The start event has led to the first screen.
    void enteredFirstScreen();

public:
    // The initialize handler: listeners, web-service client, first state, dialog sizes.
    void init();

private:
    static constexpr int kNavigators = 17;

    void declareStates();
    // Assigns a view state. A name the view does not declare leaves the screen as it is and
    // returns false.
    bool switchState(const QString& state);
    // Assigns a view state and, when it was declared, copies it into Model::currentState.
    void showScreen(const QString& state);
    void onInitialize(runtime::Event& e);
    void onCreationComplete(runtime::Event& e);
    void onDeactivate(runtime::Event& e);
    void onActivate(runtime::Event& e);

    // Parts of the handlers, one per road.
    void showHostList(const QString& command);
    void enterRoom(const runtime::Value& row);
    void routeBack();
    void signOut();
    void signIn(const runtime::Value& pair);
    void sendValidated(const QString& command, const runtime::Value& array);
    void answerFavourite(const QString& result);
    void offerUpdate();
    // The rest of the start event, once the account store has answered with `account`.
    void enterFirstScreen(const runtime::Value& account);
    QString paymentAddress() const;
    void openPaymentPageLater();
    void restorePortrait();
    void sizeDialogsToScreen();

    ui::SplitViewNavigator* m_splitNavigator;
    std::array<std::shared_ptr<ui::DeferredChild>, kNavigators> m_navigators;
    std::vector<std::unique_ptr<runtime::Timer>> m_paymentTimers;
    bool m_firstScreenEntered = false;
};

} // namespace views_web
