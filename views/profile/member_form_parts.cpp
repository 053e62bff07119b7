/*
 * Supplies stateless helpers to the forms about a host: a title label tied to its view's width, a
 * request's arguments and the lookup of a refusal text.
 */
#include "views/profile/member_form_parts.h"

#include "model/LANGModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "ui/mobile/view.h"
#include "ui/text/label.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace views::member_form {

ui::Label* addTitle(ui::View* view, const QString& text, double margin) {
    auto* title = new ui::Label(text);
    title->setId(u"TITLE"_s);
    title->setStyle(u"fontWeight"_s, u"bold"_s);
    title->setStyle(u"fontSize"_s, 18);
    title->setStyle(u"paddingTop"_s, 3);
    title->setStyle(u"color"_s, 0xFFFFFF);
    title->setStyle(u"textAlign"_s, u"center"_s);
    title->setWidth(0);
    view->titleContent()->addElement(title);
    // With a margin of 100, a view 360 wide gives the title 260, and one 80 wide gives 0 instead
    // of a negative width.
    view->addEventListener(ui::event::kWidthChanged, view, [view, title, margin](runtime::Event&) {
        title->setWidth(std::max(0.0, view->layoutWidth() - margin));
    });
    return title;
}

Value request(const QString& choice, const QString& memo) {
    // The places are positional, and PUT_DATA is read at the call, so it must still name the host
    // when the form sends.
    return Value::array(
        {Model::USER->U_ID, Model::USER->UIDPASSWORD, Model::PUT_DATA, choice, memo, u""_s, u""_s});
}

const model::LANGModel& refusalNotice(const Value& reason,
                                      std::initializer_list<RefusalNotice> notices,
                                      const model::LANGModel& otherwise) {
    // The first match wins; the result is a reference, so the notices must outlive its use.
    for (const RefusalNotice& candidate : notices)
        if (reason.looseEquals(Value(candidate.reason)))
            return *candidate.notice;
    return otherwise;
}

} // namespace views::member_form
