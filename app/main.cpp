// zovante: the client. It starts on the build's web-service and photo addresses (the local
// devservice by default); ZOVANTE_SCREEN_DPI names the screen's density (default 160).
#include "app/ZOVANTEAPP_FID_5208396.h"
#include "runtime/system/process_threads.h"
#include "ui/core/units.h"

#include <QApplication>

int main(int argc, char** argv) {
    ui::applyWindowScale(ui::screenDpiFromEnvironment());
    // The in-client web pages share the window's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int result = 0;
    {
        QApplication application(argc, argv);
        QApplication::setApplicationName(QStringLiteral("zovante"));
        app::ZOVANTEAPP_FID_5208396 window;
        window.show();
        result = QApplication::exec();
    }
    // The window and the application are gone, and with them every object that owns a thread.
    runtime::endBackgroundThreads();
    return result;
}
