// grab_screen <file.png>: saves the whole X screen as a picture (run it on the display under
// test, e.g. Xvfb's), to look at what a started client shows. A test tool, not part of the
// client.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_screen <file.png>\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "grab_screen: cannot grab or write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
