#include "tests/views_web/home_stage.h"

#include <QWidget>

namespace {

// A window on screen for the whole run, so that the application stays in the foreground while
// the clients under test open and close their windows (the runtime reports the background when
// no window is left on screen).
class AnchorWindow : public ::testing::Environment {
public:
    void SetUp() override {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1, 1);
        m_window->show();
        QCoreApplication::processEvents();
        runtime::NativeApplication::nativeApplication()->simulateActivate();
    }
    void TearDown() override { m_window.reset(); }

private:
    std::unique_ptr<QWidget> m_window;
};

[[maybe_unused]] const auto* const anchor = ::testing::AddGlobalTestEnvironment(new AnchorWindow);

} // namespace
