#pragma once

#include "app/splash_screen.h"
#include "ui/mobile/application_window.h"

#include <QPointer>

namespace runtime {
class Event;
}

namespace app {

// The application object: the window, with the home view as the first view of its navigator,
// laid out for 160 dpi on black, the client's style sheet over the theme and the splash picture
// while it starts. It keeps no state of its own.
//
// Start order: the window shows the splash picture first; once it has been painted, the
// user-interface language is set (init1) and the navigator makes the home view behind it, so the
// first frame waits for nothing but the splash. The home view creates the model and registers its
// listeners when it initializes and its start listener when it completes; once both it and the
// application have completed, init writes the configuration and raises the start event ACT_280,
// on which the home view begins. The splash goes once the home view has entered its first screen
// (its start reads the stored account, off the UI thread), and not before a second has passed.
class ZOVANTEAPP_FID_5208396 : public ui::ApplicationWindow {
    Q_OBJECT
public:
    static constexpr int applicationDPI = 160;
    static constexpr quint32 backgroundColor = 0x000000;

    ZOVANTEAPP_FID_5208396();
    ~ZOVANTEAPP_FID_5208396() override;

    // Sets Model::SYS_LANG from the platform's language.
    void init1();
    // Writes the configuration, then raises ACT_280.
    void init();

    // The addresses the configuration is written with: the build's web-service base and photo
    // server, unless a test named servers of its own.
    static void setServiceAddresses(const QString& serviceBase, const QString& photoBase);

    // The splash screen while it is shown, else null.
    SplashScreen* splashScreen() const { return m_splash; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onCreationComplete(runtime::Event& e);
    void makeHomeView();
    void initWhenComplete();
    void removeSplash();

    QPointer<SplashScreen> m_splash;
    bool m_homeMade = false;
    bool m_homeComplete = false;
    bool m_applicationComplete = false;
    bool m_started = false;
};

} // namespace app
