#include "runtime/system/capabilities.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <cmath>

namespace runtime {

using namespace Qt::StringLiterals;

namespace {

// The platform's short name and the code runtimes put in front of their version.
struct Platform {
    QString name;
    QString code;
};

Platform platform() {
#if defined(Q_OS_IOS)
    return {u"iOS"_s, u"IOS"_s};
#elif defined(Q_OS_ANDROID)
    return {u"Android"_s, u"AND"_s};
#elif defined(Q_OS_WIN)
    return {u"Windows"_s, u"WIN"_s};
#elif defined(Q_OS_MACOS)
    return {u"macOS"_s, u"MAC"_s};
#else
    return {u"Linux"_s, u"LNX"_s};
#endif
}

const QString kRuntimeVersion = u"0,1,0,0"_s;

QScreen* primaryScreen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

} // namespace

QString Capabilities::language() {
    // The first user-interface language wins over the formats' locale (LANGUAGE before LANG).
    const QLocale system = QLocale::system();
    const QStringList ui = system.uiLanguages();
    if (!ui.isEmpty()) {
        const QLocale first(ui.first());
        if (first.language() != QLocale::C && first.language() != QLocale::AnyLanguage)
            return languageCode(first);
    }
    return languageCode(system);
}

QString Capabilities::languageCode(const QLocale& locale) {
    const QLocale::Language language = locale.language();
    if (language == QLocale::C)
        return u"en"_s;
    if (language == QLocale::Chinese) {
        const QLocale::Territory territory = locale.territory();
        const bool traditional = locale.script() == QLocale::TraditionalHanScript ||
                                 (locale.script() != QLocale::SimplifiedHanScript &&
                                  (territory == QLocale::Taiwan || territory == QLocale::HongKong ||
                                   territory == QLocale::Macao));
        return traditional ? u"zh-TW"_s : u"zh-CN"_s;
    }
    const QString code = QLocale::languageToCode(language, QLocale::ISO639Part1);
    return code.isEmpty() ? u"xu"_s : code;
}

QString Capabilities::os() {
    if (platform().code == u"LNX"_s)
        return u"Linux "_s + QSysInfo::kernelVersion();
    return QSysInfo::prettyProductName();
}

QString Capabilities::manufacturer() {
    return u"Zovante "_s + platform().name;
}

QString Capabilities::version() {
    return platform().code + u' ' + kRuntimeVersion;
}

int Capabilities::screenResolutionX() {
    const QScreen* screen = primaryScreen();
    return screen ? int(std::lround(screen->size().width() * screen->devicePixelRatio())) : 0;
}

int Capabilities::screenResolutionY() {
    const QScreen* screen = primaryScreen();
    return screen ? int(std::lround(screen->size().height() * screen->devicePixelRatio())) : 0;
}

double Capabilities::screenDPI() {
    const QScreen* screen = primaryScreen();
    return screen ? screen->physicalDotsPerInch() * screen->devicePixelRatio() : 0;
}

} // namespace runtime
