// Test main: every suite runs inside a QApplication on the offscreen platform, so widgets,
// timers and the event loop behave as in the client without a display. Cameras and microphones
// are test devices unless the run says otherwise: no suite touches the machine's hardware.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("ZOVANTE_TEST_DEVICES"))
        qputenv("ZOVANTE_TEST_DEVICES", "cameras:1,microphones:1");
    // As in the client: the web engine, loaded with the first page, shares the window's
    // graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
