#pragma once

#include "ui/core/component.h"
#include "ui/text/rich_text_markup.h"

#include <memory>

class QTextDocument;

namespace ui {

// Text in the small markup subset the screens build: <font> with size (pixels) and color
// ("#rrggbb", "0xrrggbb" or bare hex digits), <b>, <br>, <ul>/<li>; other tags are ignored and
// unbalanced ones tolerated (a stray close tag does nothing, what is left open ends with the
// text); the entities &lt; &gt; &amp; &quot; &apos; and &#n; are read. The text styles give the
// defaults, the paddings and backgroundColor apply as for a label. Markup comes only from a
// RichTextBuilder. The text wraps at the component's width (inside a word that is longer than a
// line) and measures its height there. The style "direction" ("ltr" or "rtl") sets the direction
// of every paragraph; without it each paragraph takes the direction of its first letter that has
// one.
class RichText : public Component {
    Q_OBJECT
public:
    explicit RichText(QWidget* parent = nullptr);
    ~RichText() override;

    void setMarkup(const RichTextMarkup& markup);
    const RichTextMarkup& markup() const { return m_markup; }
    // The text as shown, without markup (paragraphs and breaks as new lines) and without the
    // marks that only set the direction.
    QString plainText() const;
    const QTextDocument* document() const;

    void setLayoutBoundsSize(double width, double height) override;

protected:
    void measure() override;
    void paintEvent(QPaintEvent* event) override;
    void styleChanged(const QString& name) override;

private:
    void rebuild() const;
    void setDocumentWidth(double width) const;
    double contentWidth(double width) const;

    RichTextMarkup m_markup;
    mutable std::unique_ptr<QTextDocument> m_document;
    mutable bool m_dirty = true;
    double m_widthConstraint = kUnset;
};

// Fills a document from markup of the subset (see RichText); exposed for tests.
void buildRichTextDocument(QTextDocument& document, const QString& markup, const QFont& baseFont,
                           quint32 baseColor);

} // namespace ui
