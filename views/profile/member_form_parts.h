#pragma once

// What the forms about a host share: the title of their action bar, and for the gift and the
// report the request a confirmation sends and the notice a refusal shows.
#include <QString>

#include <initializer_list>

namespace runtime {
class Value;
}

namespace ui {
class Label;
class View;
} // namespace ui

namespace model {
class LANGModel;
}

namespace views::member_form {

// The title of the action bar: bold, white, centred, font size 18 with a top padding of 3. It
// takes no width until the view's width changes, then the view's laid-out width less `margin`.
ui::Label* addTitle(ui::View* view, const QString& text, double margin);

// What a gift or a report about the host in Model::PUT_DATA sends: the member's id and
// password, the host, the member's `choice` and `memo`, and two empty places.
runtime::Value request(const QString& choice, const QString& memo);

// A reason the service gives for a refusal, and the notice it shows.
struct RefusalNotice {
    QString reason;
    const model::LANGModel* notice;
};
// The notice for `reason` (compared loosely, as a script does), else `otherwise`.
const model::LANGModel& refusalNotice(const runtime::Value& reason,
                                      std::initializer_list<RefusalNotice> notices,
                                      const model::LANGModel& otherwise);

} // namespace views::member_form
