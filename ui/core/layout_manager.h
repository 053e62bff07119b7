#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace ui {

class Component;

// Runs the deferred layout passes: components whose layout is invalid are validated from the
// top of the tree down, in one pass from the event loop (or at once with validateAll), and the
// size notices ("resize", "widthChanged", "heightChanged") go out after the pass, so that a
// listener never runs in the middle of a layout.
class LayoutManager : public QObject {
    Q_OBJECT
public:
    static LayoutManager& instance();

    void scheduleLayout(Component* component);
    void scheduleSizeNotice(Component* component);
    void validateAll();
    bool isValidating() const { return m_validating; }

protected:
    void customEvent(QEvent* event) override;

private:
    LayoutManager() = default;
    void post();

    QList<QPointer<Component>> m_layouts;
    QList<QPointer<Component>> m_notices;
    bool m_posted = false;
    bool m_validating = false;
};

} // namespace ui
