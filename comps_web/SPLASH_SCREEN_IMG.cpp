#include "comps_web/SPLASH_SCREEN_IMG.h"

#include "runtime/system/capabilities.h"

using namespace Qt::StringLiterals;

namespace comps_web {

namespace {

QString picture(int width, int height) {
    return u":/assets/splash/splash_%1x%2.png"_s.arg(width).arg(height);
}

SplashScreenImageSource source(int width, int height, double minResolution = std::nan("")) {
    SplashScreenImageSource s;
    s.source = picture(width, height);
    s.minResolution = minResolution;
    return s;
}

bool isSet(double v) {
    return !std::isnan(v);
}

} // namespace

SPLASH_SCREEN_IMG::SPLASH_SCREEN_IMG()
    : m_sources{
          source(320, 480),         source(480, 800, 480),    source(540, 960, 800),
          source(768, 1024, 960),   source(720, 1080, 1024),  source(800, 1280, 1080),
          source(1200, 1920, 1280), source(1536, 2048, 1920), source(1600, 2560, 2048),
          source(320, 480),   // IPHOEN_CLASSIC
          source(640, 960),   // IPHOEN_RETINA
          source(640, 1136),  // IPHONE_5
          source(750, 1334),  // IPHOEN_6
          source(1242, 2208), // IPHOEN_6P
          source(768, 1024),  // IPAD_CLASSIC
          source(1536, 2048), // IPAD_RETINA
      } {}

QString SPLASH_SCREEN_IMG::getImageClass(const QString& aspectRatio, double dpi,
                                         double resolution) const {
    return chooseImage(runtime::Capabilities::manufacturer(),
                       runtime::Capabilities::screenResolutionX(),
                       runtime::Capabilities::screenResolutionY(), aspectRatio, dpi, resolution);
}

QString SPLASH_SCREEN_IMG::chooseImage(const QString& manufacturer, int width, int height,
                                       const QString& aspectRatio, double dpi,
                                       double resolution) const {
    if (manufacturer.contains(u"iOS")) {
        if (width == 1242 && height == 2208)
            return IPHOEN_6P().source;
        if (width == 1536 && height == 2048)
            return IPAD_RETINA().source;
        if (width == 768 && height == 1024)
            return IPAD_CLASSIC().source;
        if (width == 750)
            return IPHOEN_6().source;
        if (width == 640)
            return height == 1136 ? IPHONE_5().source : IPHOEN_RETINA().source;
        if (width == 320)
            return IPHOEN_CLASSIC().source;
    }
    return byMinimumResolution(aspectRatio, dpi, resolution);
}

// A source qualifies when each attribute it sets matches; more attributes set beat fewer, then
// the larger minimum resolution, then the earlier source.
QString SPLASH_SCREEN_IMG::byMinimumResolution(const QString& aspectRatio, double dpi,
                                               double resolution) const {
    const SplashScreenImageSource* best = nullptr;
    int bestCount = -1;
    double bestMin = 0;
    for (const SplashScreenImageSource& s : m_sources) {
        if (!s.aspectRatio.isNull() && s.aspectRatio != aspectRatio)
            continue;
        if (isSet(s.dpi) && s.dpi != dpi)
            continue;
        if (isSet(s.minResolution) && s.minResolution > resolution)
            continue;
        const int count =
            int(!s.aspectRatio.isNull()) + int(isSet(s.dpi)) + int(isSet(s.minResolution));
        const double min = isSet(s.minResolution) ? s.minResolution : 0;
        if (count > bestCount || (count == bestCount && min > bestMin)) {
            best = &s;
            bestCount = count;
            bestMin = min;
        }
    }
    return best ? best->source : m_sources.front().source;
}

} // namespace comps_web
