// bare_window: a plain Qt Widgets window of the client's size, started by startup_benchmark as
// the baseline of a process that links nothing but Qt Widgets.
#include "tests/app/startup_probe.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    qint64 t0 = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--t0") == 0)
            t0 = QByteArray(argv[i + 1]).toLongLong();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    startup_probe::FirstPaint firstPaint(t0);
    QWidget window;
    window.resize(320, 480);
    window.installEventFilter(&firstPaint);
    window.show();
    QTimer::singleShot(3000, &application, [&] {
        startup_probe::reportFigures(firstPaint, -1, -1);
        application.quit();
    });
    return QApplication::exec();
}
