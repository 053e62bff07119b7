#include "comps/plain_notice.h"

#include "model/FMS_SOUND.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;

namespace comps {

const model::LANGModel PlainNotice::MXML_001 = phrase(u""_s, u"系統提醒"_s, u"系统提醒"_s);
const model::LANGModel PlainNotice::MXML_002 = phrase(u"OK"_s, u"確認"_s, u"确认"_s);

PlainNotice::PlainNotice(const QString& className)
    : m_className(className) {
    setId(className);
}

void PlainNotice::buildContent() {
    addPanel();
    const TitleBar bar = addTitleBar(TitleBarKind::Full, u"L"_s, MXML_001.GET());
    L = bar.title;
    BTN_CLOSE = bar.closeIcon;
    onTap(bar.titleRow, [this] { CLICK(); });
    onTap(bar.closeArea, [this] { CLICK(); });
    POP_MSG = addMessage(MessageInsets::Frame);
    auto* button =
        makeButton(u"_%1_Button1"_s.arg(m_className), MXML_002.GET(), 100, ButtonColours::Frame);
    onTap(button, [this] { CLICK(); });
    addButtonRow()->addElement(button);
}

void PlainNotice::CLICK() {
    model::FMS_SOUND::CLICK_START();
    confirmed();
    closeDialog();
}

} // namespace comps
