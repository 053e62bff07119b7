#include "gallery/notice_screen.h"

#include "ui/graphics/rect.h"
#include "ui/text/label.h"

using namespace Qt::StringLiterals;
using namespace ui;

namespace gallery {

namespace {

constexpr double kScreenWidth = 320;
constexpr double kScreenHeight = 480;

// The notice with nothing to do on confirmation. The gallery never opens it, so the closing that
// follows a choice leaves it on show.
class GalleryNotice final : public comps::PlainNotice {
public:
    GalleryNotice()
        : PlainNotice(u"notice"_s) {}

protected:
    void confirmed() override {}
};

} // namespace

NoticeScreen buildNoticeScreen(const QString& message, QWidget* parent) {
    NoticeScreen s;
    s.screen = new Group(parent);
    s.screen->setId(u"screen"_s);
    s.screen->setWidth(kScreenWidth);
    s.screen->setHeight(kScreenHeight);
    auto* background = new Rect;
    background->setPercentWidth(100);
    background->setPercentHeight(100);
    background->setSolidFill(0xDED9D5);
    s.screen->addElement(background);

    // The notice lies on the screen as a dialog lies on the stage: a child outside the screen's
    // layout, sized against it and above its elements (added after the last of them). Sized as
    // the home view sizes the dialogs; built and shown here, since nothing opens it.
    auto* notice = new GalleryNotice;
    notice->setParent(s.screen);
    notice->setWidth(kScreenWidth);
    notice->setHeight(kScreenHeight);
    notice->initialize();
    notice->POP_MSG->setText(message);
    notice->setVisible(true);
    s.notice = notice;
    return s;
}

} // namespace gallery
