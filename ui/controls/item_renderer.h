#pragma once

#include "ui/layout/group.h"

#include "runtime/value.h"

namespace ui {

class List;

// One row of a List: a group that shows one item of the list's data. The list makes as many as
// fill its height, reuses them while it scrolls and hands each one item after another through
// setData(). With autoDrawBackground on (the default) the row paints the list's colours behind
// its content: selectionColor when selected, downColor while pressed, otherwise the
// alternatingItemColors by row (or the list's contentBackgroundColor).
class ItemRenderer : public Group {
    Q_OBJECT
public:
    explicit ItemRenderer(QWidget* parent = nullptr);

    const runtime::Value& data() const { return m_data; }
    // Shows an item. Subclasses fill their content and call the base to keep the item.
    virtual void setData(const runtime::Value& data);

    int itemIndex() const { return m_itemIndex; }
    bool selected() const { return m_selected; }
    bool down() const { return m_down; }
    bool autoDrawBackground() const { return m_autoDrawBackground; }
    void setAutoDrawBackground(bool on);
    List* owner() const;

protected:
    // The row paints its plain parts (labels, boxes, pictures in plain groups) in its own pass.
    void updateDisplayList(double width, double height) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class List;
    void setItemIndex(int index);
    void setSelected(bool selected);
    void setDown(bool down);
    void paintBackground(QPainter& painter);

    runtime::Value m_data;
    int m_itemIndex = -1;
    bool m_selected = false;
    bool m_down = false;
    bool m_autoDrawBackground = true;
    quint64 m_dataGeneration = 0;
};

} // namespace ui
