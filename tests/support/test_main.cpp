// Test main: every suite runs inside a QApplication on the offscreen platform, so widgets,
// timers and the event loop behave as in the client without a display. Cameras and microphones
// are test devices unless the run says otherwise: no suite touches the machine's hardware.
// It ends as the client does: the application and every object that owns a thread gone, the
// remaining threads idle. A thread of the program's own still running then fails the suite.
#include "runtime/system/process_threads.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("ZOVANTE_TEST_DEVICES"))
        qputenv("ZOVANTE_TEST_DEVICES", "cameras:1,microphones:1");
    // As in the client: the web engine, loaded with the first page, shares the window's
    // graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    const QStringList left = runtime::endBackgroundThreads();
    if (qEnvironmentVariableIsSet("ZOVANTE_LIST_THREADS"))
        std::fprintf(stderr, "threads left at the end: %s\n",
                     qPrintable(left.join(QStringLiteral(", "))));
    QStringList own;
    for (const QString& name : left) {
        if (runtime::isOwnThread(name))
            own.append(name);
    }
    if (!own.isEmpty()) {
        std::fprintf(stderr, "threads of the program still running as the suite ends: %s\n",
                     qPrintable(own.join(QStringLiteral(", "))));
        return 1;
    }
    return result;
}
