#include "comps/confirmation_dialog.h"

#include "model/FMS_SOUND.h"
#include "model/Model.h"
#include "ui/controls/button.h"
#include "ui/layout/group.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using model::Model;

namespace comps {

ConfirmationDialog::ConfirmationDialog(const QString& className, const model::LANGModel& title,
                                       const model::LANGModel& confirmLabel,
                                       const model::LANGModel& cancelLabel)
    : m_className(className)
    , m_title(title)
    , m_confirmLabel(confirmLabel)
    , m_cancelLabel(cancelLabel) {
    setId(className);
}

void ConfirmationDialog::buildContent() {
    addPanel();
    const TitleBar bar = addTitleBar(TitleBarKind::Compact, u"L"_s, m_title.GET());
    L = bar.title;
    onTap(bar.bar, [this] { cancelClicked(); });
    POP_MSG = addMessage(MessageInsets::Narrow);
    auto* buttons = addButtonRow();
    auto* confirm = makeButton(u"_%1_Button1"_s.arg(m_className), m_confirmLabel.GET(), 50);
    onTap(confirm, [this] { confirmClicked(); });
    buttons->addElement(confirm);
    auto* cancel = makeButton(u"_%1_Button2"_s.arg(m_className), m_cancelLabel.GET(), 50);
    onTap(cancel, [this] { cancelClicked(); });
    buttons->addElement(cancel);
}

void ConfirmationDialog::choose(const QString& command) {
    model::FMS_SOUND::CLICK_START();
    if (!command.isEmpty())
        Model::setValue(command, runtime::Value::null());
    closeDialog();
}

} // namespace comps
