/*
 * Moves a container onto a stage, shows it there and reports its opening and closing as events.
 * open() picks the stage, takes it as parent and watches it through an event filter, so a resize
 * places the pop-up again and stretches the blanket. The filter stays on after close() and moves
 * only when a later opening uses another stage. Apart from this, changes of the soft keyboard
 * shrink or restore an explicit height, whether the pop-up is open or not.
 */
#include "ui/mobile/popup_container.h"

#include "ui/graphics/paint.h"
#include "ui/mobile/application_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// The clear layer under a modal pop-up: every touch on the rest of the stage ends here.
class ModalBlanket : public QWidget {
public:
    explicit ModalBlanket(QWidget* stage)
        : QWidget(stage) {
        setObjectName(u"__modalBlanket"_s);
        setGeometry(stage->rect());
    }

protected:
    // Accepting the event and returning true keeps Qt from passing it on to the stage, which is
    // the blanket's parent.
    bool event(QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            e->accept();
            return true;
        default:
            return QWidget::event(e);
        }
    }
};

// Without an active window, the first application window found serves as the stage. With neither,
// the result is null and open() does nothing.
QWidget* defaultStage() {
    if (QWidget* w = QApplication::activeWindow())
        return w;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (qobject_cast<ApplicationWindow*>(w))
            return w;
    }
    return nullptr;
}

} // namespace

SkinnablePopUpContainer::SkinnablePopUpContainer(QWidget* parent)
    : Group(parent) {
    setVisible(false);
    // Placed by itself from the start: a container that has not been opened yet must not be
    // laid out (and its content built) as a window of its own.
    setPopUpRoot(true);
    if (auto* im = QGuiApplication::inputMethod()) {
        connect(im, &QInputMethod::keyboardRectangleChanged, this,
                &SkinnablePopUpContainer::keyboardChanged);
    }
}

// The blanket is a child of the stage, not of the pop-up, so it would outlive a pop-up destroyed
// while open. The QPointer is null if the stage has already deleted it.
SkinnablePopUpContainer::~SkinnablePopUpContainer() {
    if (m_blanket)
        delete m_blanket;
}

void SkinnablePopUpContainer::open(QWidget* owner, bool modal) {
    if (m_open)
        return;
    QWidget* stage = owner ? stageOf(owner) : defaultStage();
    // A pop-up with no parent is its own top-level window, so an owner inside it would give the
    // pop-up itself as the stage.
    if (!stage || stage == this)
        return;
    m_owner = owner;
    m_modal = modal;
    if (m_stage != stage) {
        if (m_stage)
            m_stage->removeEventFilter(this);
        m_stage = stage;
        stage->installEventFilter(this);
    }
    if (parentWidget() != stage)
        setParent(stage);
    setPopUpRoot(true);
    if (!isInitialized())
        initialize();
    if (modal) {
        m_blanket = new ModalBlanket(stage);
        m_blanket->show();
        // The blanket is raised first and the pop-up after it, which leaves the pop-up as the one
        // thing above the blanket.
        m_blanket->raise();
    }
    m_open = true;
    placeOnStage();
    raise();
    setVisible(true);
    invalidateDisplayList();
    dispatchEvent(std::make_shared<PopUpEvent>(PopUpEvent::OPEN));
}

void SkinnablePopUpContainer::close(bool commit, const runtime::Value& data) {
    if (!m_open)
        return;
    // The flag falls before anything else, so a close() made from a handler along the way returns
    // at once. The event goes out last, when a listener may already open the pop-up again.
    m_open = false;
    setVisible(false);
    if (m_blanket) {
        m_blanket->hide();
        m_blanket->deleteLater();
        m_blanket = nullptr;
    }
    dispatchEvent(std::make_shared<PopUpEvent>(PopUpEvent::CLOSE, commit, data));
}

void SkinnablePopUpContainer::setResizeForSoftKeyboard(bool resize) {
    m_resizeForSoftKeyboard = resize;
    keyboardChanged();
}

void SkinnablePopUpContainer::keyboardChanged() {
    auto* im = QGuiApplication::inputMethod();
    const double keyboard =
        m_resizeForSoftKeyboard && im && im->isVisible() ? im->keyboardRectangle().height() : 0;
    if (keyboard == m_keyboardHeight)
        return;
    // The explicit height gives up what the keyboard covers, and gets it back afterwards.
    if (isSet(explicitHeight()))
        setHeight(explicitHeight() + m_keyboardHeight - keyboard);
    m_keyboardHeight = keyboard;
}

bool SkinnablePopUpContainer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_stage && event->type() == QEvent::Resize) {
        if (m_blanket)
            m_blanket->setGeometry(m_stage->rect());
        if (m_open)
            placeOnStage();
        invalidateDisplayList();
    }
    return Group::eventFilter(watched, event);
}

void SkinnablePopUpContainer::paintEvent(QPaintEvent*) {
    const auto background = styleColor(u"backgroundColor"_s);
    if (!background)
        return;
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha());
    painter.fillRect(rect(), toQColor(*background, styleNumber(u"backgroundAlpha"_s, 1)));
}

} // namespace ui
