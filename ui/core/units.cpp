/*
 * Turns a screen's pixel density into one of six density classes and gives Qt the ratio of that
 * class to 160 as its scale factor. At 420 dpi the class is 480, so windows scale by 3.
 */
#include "ui/core/units.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace ui {

int densityClass(double screenDpi) {
    // The negated test also catches NaN, which would fail each comparison below and end as 640.
    if (!(screenDpi > 0))
        return kApplicationDpi;
    if (screenDpi <= 140)
        return 120;
    if (screenDpi <= 200)
        return 160;
    if (screenDpi <= 280)
        return 240;
    if (screenDpi <= 400)
        return 320;
    if (screenDpi <= 560)
        return 480;
    return 640;
}

double windowScaleFactor(double screenDpi) {
    return double(densityClass(screenDpi)) / kApplicationDpi;
}

void applyWindowScale(double screenDpi) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(windowScaleFactor(screenDpi)));
}

double screenDpiFromEnvironment() {
    bool ok = false;
    const double dpi = qEnvironmentVariable("ZOVANTE_SCREEN_DPI").toDouble(&ok);
    return ok && dpi > 0 ? dpi : kApplicationDpi;
}

} // namespace ui
