#pragma once

#include <QList>
#include <QString>

#include <cmath>

namespace comps_web {

// One splash picture and when it may be shown. Unset numbers are NaN, an unset aspect ratio
// the null text.
struct SplashScreenImageSource {
    QString source; // the picture's resource path
    double minResolution = std::nan("");
    QString aspectRatio;
    double dpi = std::nan("");
};

// The splash pictures over thirteen full-screen covers, and the choice among them: by the exact
// screen size on iOS, otherwise by the minimum resolutions of the list.
class SPLASH_SCREEN_IMG {
public:
    SPLASH_SCREEN_IMG();

    // The sixteen sources, in order.
    const QList<SplashScreenImageSource>& sources() const { return m_sources; }
    const SplashScreenImageSource& IPHOEN_CLASSIC() const { return m_sources[9]; }
    const SplashScreenImageSource& IPHOEN_RETINA() const { return m_sources[10]; }
    const SplashScreenImageSource& IPHONE_5() const { return m_sources[11]; }
    const SplashScreenImageSource& IPHOEN_6() const { return m_sources[12]; }
    const SplashScreenImageSource& IPHOEN_6P() const { return m_sources[13]; }
    const SplashScreenImageSource& IPAD_CLASSIC() const { return m_sources[14]; }
    const SplashScreenImageSource& IPAD_RETINA() const { return m_sources[15]; }

    // The picture for this device: `aspectRatio` ("portrait" or "landscape"), its density class
    // and the larger side of the stage in pixels.
    QString getImageClass(const QString& aspectRatio, double dpi, double resolution) const;
    // The same with the device's maker and screen size given.
    QString chooseImage(const QString& manufacturer, int screenWidth, int screenHeight,
                        const QString& aspectRatio, double dpi, double resolution) const;

private:
    QString byMinimumResolution(const QString& aspectRatio, double dpi, double resolution) const;

    QList<SplashScreenImageSource> m_sources;
};

} // namespace comps_web
