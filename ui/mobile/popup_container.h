#pragma once

#include "ui/layout/group.h"

#include "runtime/value.h"

#include <QPointer>

namespace ui {

// "open" when a pop-up has been opened; "close" when it was closed, with whether the closing
// commits and the data given to close().
class PopUpEvent : public runtime::Event {
public:
    inline static const QString OPEN = QStringLiteral("open");
    inline static const QString CLOSE = QStringLiteral("close");

    PopUpEvent(QString type, bool commit = false, runtime::Value data = {})
        : runtime::Event(std::move(type))
        , m_commit(commit)
        , m_data(std::move(data)) {}
    bool commit() const { return m_commit; }
    const runtime::Value& data() const { return m_data; }

private:
    bool m_commit;
    runtime::Value m_data;
};

// A container that opens over the screen as a window-level overlay: it lies on the owner's
// stage (the top-level window), above everything opened before it, and is not a child of its
// owner, so closing or hiding the owner leaves it where it is. Its size is its explicit size, a
// percentage of the stage, or its content's; its place is its x and y on the stage.
//
// Its background (backgroundColor at backgroundAlpha, when a backgroundColor is set) covers its
// whole area; a touch anywhere on it that no child takes ends there and reaches nothing below.
// A modal pop-up also lays a clear blanket over the rest of the stage that swallows every touch.
//
// open() on an open container and close() on a closed one do nothing; a container may close
// itself from its own click handlers. It keeps its children and state between openings.
class SkinnablePopUpContainer : public Group {
    Q_OBJECT
public:
    explicit SkinnablePopUpContainer(QWidget* parent = nullptr);
    ~SkinnablePopUpContainer() override;

    void open(QWidget* owner, bool modal = false);
    void close(bool commit = false, const runtime::Value& data = {});
    bool isOpen() const { return m_open; }
    QWidget* owner() const { return m_owner; }
    bool isModal() const { return m_modal; }

    // Whether the pop-up gives up the height the soft keyboard covers while it is shown.
    bool resizeForSoftKeyboard() const { return m_resizeForSoftKeyboard; }
    void setResizeForSoftKeyboard(bool resize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Where the pop-up goes once opened and whenever its stage changes size; the default keeps
    // its x and y.
    virtual void placeOnStage() {}

private:
    void keyboardChanged();

    bool m_open = false;
    bool m_modal = false;
    bool m_resizeForSoftKeyboard = true;
    double m_keyboardHeight = 0;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_stage;
    QPointer<QWidget> m_blanket;
};

} // namespace ui
