#pragma once

#include <QLocale>
#include <QString>

namespace runtime {

// What the client may ask about the device it runs on.
class Capabilities {
public:
    // The user-interface language as the client's texts name languages: the two-letter
    // ISO 639-1 code ("en", "ja", "de", ...), except for Chinese, which names its script:
    // "zh-TW" (traditional) or "zh-CN" (simplified). The C locale counts as English; a
    // language without a two-letter code is "xu".
    static QString language();
    static QString languageCode(const QLocale& locale);

    // The operating system and its version ("Linux 6.1.0-18-amd64").
    static QString os();
    // The runtime's maker and platform ("Zovante Linux"; "Zovante iOS" on an iPhone).
    static QString manufacturer();
    // A platform code and the runtime's version: "LNX 0,1,0,0", "IOS 0,1,0,0", ...
    static QString version();

    // The primary screen in device pixels and its density; 0 without a screen.
    static int screenResolutionX();
    static int screenResolutionY();
    static double screenDPI();
};

} // namespace runtime
