// ui-gallery: shows every component, skin, icon and picture of the client's UI layer.
// Options: --dpi <screen density> scales the window by its density class over 160;
//          --screenshot <file.png> saves the window as a picture and quits.
#include "gallery/gallery_window.h"
#include "ui/core/units.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    double dpi = ui::screenDpiFromEnvironment();
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--dpi") == 0)
            dpi = std::atof(argv[i + 1]);
    }
    ui::applyWindowScale(dpi);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({u"dpi"_s, u"Screen density (dots per inch)."_s, u"dpi"_s});
    parser.addOption({u"screenshot"_s, u"Save the window to <file> and quit."_s, u"file"_s});
    parser.process(app);

    gallery::GalleryWindow window;
    window.show();
    window.validateNow();
    if (parser.isSet(u"screenshot"_s)) {
        const QString file = parser.value(u"screenshot"_s);
        if (!window.grab().toImage().save(file)) {
            std::fprintf(stderr, "ui-gallery: cannot write %s\n", qPrintable(file));
            return 1;
        }
        return 0;
    }
    return app.exec();
}
