#include "app/style_sheet.h"

#include "ui/style/style_manager.h"

using namespace Qt::StringLiterals;

namespace app {

void installStyleSheet(ui::StyleManager& styles) {
    styles.setStyles(u"ActionBar"_s, {{u"chromeColor"_s, 0x29303E}});
    for (const QString& state : {u"up"_s, u"over"_s, u"down"_s, u"disabled"_s}) {
        styles.setStyles(u"ButtonBar ButtonBarButton:%1AndSelected"_s.arg(state),
                         {{u"color"_s, 0xFFFFFF}, {u"chromeColor"_s, 0x00AEDC}});
    }
    styles.setStyles(u".CALLOUT_BTN_SEX"_s, {{u"color"_s, 0x8F8F8F}, {u"chromeColor"_s, 0xF0F0F0}});
    styles.setStyles(u".CALLOUT_BTN_LIST"_s,
                     {{u"color"_s, 0xFF8F8F}, {u"chromeColor"_s, 0x29303E}});
    styles.setStyles(u"ActionBar Button"_s,
                     {{u"fontFamily"_s, u"_sans"_s}, {u"color"_s, 0xFFFFFF}});
    styles.setStyles(u"TextInput"_s, {{u"fontFamily"_s, u"_sans"_s}});
    styles.setStyles(u"ButtonBar"_s, {{u"fontFamily"_s, u"_sans"_s}});
}

} // namespace app
