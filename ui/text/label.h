#pragma once

#include "ui/core/component.h"
#include "ui/text/text_block.h"

#include <QColor>

#include <optional>

namespace ui {

// One piece of plain text (never markup) with the text styles, paddings, a background
// (backgroundColor, backgroundAlpha) and an optional line limit. Without a limit it wraps at the
// width it is given ("toFit") and measures its height at that width; with a limit of 1 it stays
// on one line and is cut with an ellipsis.
class Label : public Component {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    int maxDisplayedLines() const { return m_maxDisplayedLines; }
    void setMaxDisplayedLines(int lines);

    // The text styles as they resolve now; kept until one of its styles may have changed.
    TextFormat textFormat() const { return format(); }
    // The lines as shown at the current width.
    TextLines displayedLines() const;
    bool isTruncated() const { return displayedLines().truncated; }

    void setLayoutBoundsSize(double width, double height) override;

    PlainPainting plainPainting() const override;
    void paintContent(QPainter& painter) override;

protected:
    void measure() override;
    void paintEvent(QPaintEvent* event) override;

private:
    const TextFormat& format() const;

    QString m_text;
    int m_maxDisplayedLines = 0;
    double m_widthConstraint = kUnset;
    mutable TextFormat m_format;
    mutable std::optional<QColor> m_background; // read with the format
    mutable quint64 m_formatGeneration = 0;     // the style version m_format was read at
    mutable TextBlock m_block;
};

} // namespace ui
