#pragma once

#include "ui/graphics/image_source.h"
#include "ui/graphics/paint.h"
#include "ui/layout/layout_element.h"
#include "ui/text/text_block.h"

#include <QHash>
#include <QString>
#include <QVariant>

class QPainter;

namespace ui {

class Skin;

// A part of a skin's drawing: placed by constraints in the skin's box, drawn in the skin's
// order. Insets put all four edges n units inside the skin (negative: outside).
class SkinElement : public LayoutElementBase {
public:
    explicit SkinElement(QString name)
        : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }

    void setInsets(double n);
    void setConstraints(const Constraints& c) { m_constraints = c; }
    Constraints& editConstraints() { return m_constraints; }
    // The size the element asks for when its constraints leave it free.
    void setPreferredSize(double width, double height);

    double measuredWidth() const override { return 0; }
    double measuredHeight() const override { return 0; }

    virtual void paint(QPainter& painter, const ColorOffset& offset) const = 0;

private:
    QString m_name;
};

// A rectangle layer: fill, stroke and corner radius.
class SkinRect : public SkinElement {
public:
    using SkinElement::SkinElement;

    RectShape shape;

    double radius() const { return shape.radiusX; }
    void setRadius(double r) { shape.radiusX = r; }
    // The entries of the fill's or the stroke's gradient.
    GradientEntry& fillEntry(int index);
    GradientEntry& strokeEntry(int index);
    const GradientEntry& fillEntry(int index) const;
    const GradientEntry& strokeEntry(int index) const;

    void paint(QPainter& painter, const ColorOffset& offset) const override;
};

// The label of a skin: the host's text styles, overridden by the label's own styles.
class SkinLabel : public SkinElement {
public:
    SkinLabel(QString name, const Skin* skin);

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    void setStyle(const QString& name, const QVariant& value) { m_styles.insert(name, value); }
    QVariant getStyle(const QString& name) const;
    int maxDisplayedLines() const { return m_maxDisplayedLines; }
    void setMaxDisplayedLines(int lines) { m_maxDisplayedLines = lines; }

    TextFormat textFormat() const;
    // The lines as drawn in the label's current box.
    TextLines displayedLines() const;

    double measuredWidth() const override;
    double measuredHeight() const override;
    void paint(QPainter& painter, const ColorOffset& offset) const override;

private:
    const Skin* m_skin;
    QString m_text;
    QHash<QString, QVariant> m_styles;
    int m_maxDisplayedLines = 0;
};

// A vector graphic or bitmap drawn in the element's box (border artwork, icons).
class SkinGraphic : public SkinElement {
public:
    using SkinElement::SkinElement;

    ImageSource source;

    double measuredWidth() const override { return source.naturalSize().width(); }
    double measuredHeight() const override { return source.naturalSize().height(); }
    void paint(QPainter& painter, const ColorOffset& offset) const override;
};

} // namespace ui
