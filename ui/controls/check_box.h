#pragma once

#include "ui/core/component.h"

namespace ui {

// A box with a tick and a label beside it. A tap toggles it and dispatches "change"; selected
// set in code dispatches nothing. The tick is drawn in the symbolColor style, the label in the
// text styles.
class CheckBox : public Component {
    Q_OBJECT
public:
    static constexpr double kBoxSize = 24;
    static constexpr double kGap = 8;
    static inline const QString CHANGE = QStringLiteral("change");

    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& label, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void measure() override;
    void paintEvent(QPaintEvent* event) override;
    void pressChanged() override;

private:
    QString m_label;
    bool m_selected = false;
};

} // namespace ui
