#pragma once

#include "ui/controls/button.h"
#include "ui/graphics/image_source.h"
#include "ui/skins/mobile_button_skin.h"

#include <QList>

namespace ui {

class HGroup;

// One item of a ButtonBar: a label and an optional icon.
struct ButtonBarItem {
    QString label;
    ImageSource icon;
};

// A button of a ButtonBar: it stays selected, and knows whether it is the first, a middle or
// the last one of its bar (for the rounded ends).
class ButtonBarButton : public Button {
    Q_OBJECT
public:
    enum class Position { Only, First, Middle, Last };

    explicit ButtonBarButton(QWidget* parent = nullptr);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    Position position() const { return m_position; }
    void setPosition(Position position);
    QString pseudoState() const override;

private:
    bool m_selected = false;
    Position m_position = Position::Only;
};

// The theme's skin of a button-bar button: a face in the chromeColor with rounded outer ends and
// a divider between buttons; the selected button is darker, as if pressed in.
class ButtonBarButtonSkin : public MobileButtonSkin {
public:
    ButtonBarButtonSkin();

protected:
    void drawBackground(QPainter& painter, double width, double height) const override;
};

// A row of buttons of equal width, one per item, of which one can be selected. A tap on another
// button asks "changing" (cancelable), selects it and tells "change"; a tap on the selected one
// changes nothing when a selection is required, and clears it otherwise. selectedIndex set in
// code dispatches neither. The bar's text styles (fontSize, fontFamily, color) and chromeColor
// reach its buttons.
class ButtonBar : public Component {
    Q_OBJECT
public:
    explicit ButtonBar(QWidget* parent = nullptr);

    void setItems(const QList<ButtonBarItem>& items);
    const QList<ButtonBarItem>& items() const { return m_items; }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    bool requireSelection() const { return m_requireSelection; }
    void setRequireSelection(bool require);

    ButtonBarButton* buttonAt(int index) const;

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;

private:
    void tapped(int index);
    void showSelection();

    QList<ButtonBarItem> m_items;
    QList<ButtonBarButton*> m_buttons;
    int m_selectedIndex = -1;
    bool m_requireSelection = false;
};

} // namespace ui
