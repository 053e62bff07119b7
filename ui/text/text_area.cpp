#include "ui/text/text_area.h"

#include "ui/graphics/paint.h"
#include "ui/style/style_values.h"
#include "ui/text/text_block.h"
#include "ui/text/user_input_limit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace ui {

// The editable text: typing and pasting go through the area's restriction and limit.
class TextAreaEdit : public QPlainTextEdit {
public:
    explicit TextAreaEdit(TextArea* area)
        : QPlainTextEdit(area)
        , m_area(area) {
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        document()->setDocumentMargin(0);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        const bool printable =
            !typed.isEmpty() && std::all_of(typed.begin(), typed.end(),
                                            [](QChar c) { return c.isPrint() || c.isSurrogate(); });
        if (printable && !isReadOnly() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            const QString t = m_area->limited(typed);
            if (!t.isEmpty())
                insertPlainText(t);
            event->accept();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            m_area->limited(u"\n"_s).isEmpty()) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!source || !source->hasText() || isReadOnly())
            return;
        const QString t = m_area->limited(source->text());
        if (!t.isEmpty())
            insertPlainText(t);
    }
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && source->hasText();
    }

private:
    TextArea* m_area;
};

TextArea::TextArea(QWidget* parent)
    : Component(parent)
    , m_edit(new TextAreaEdit(this)) {
    m_edit->setObjectName(u"textDisplay"_s);
    setFocusProxy(m_edit);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        dispatchEvent(std::make_shared<runtime::Event>(VALUE_COMMIT));
        if (!m_settingText)
            dispatchEvent(std::make_shared<runtime::Event>(CHANGE));
    });
}

QString TextArea::limited(const QString& text) const {
    return limitUserInput(text, m_restriction, m_maxChars,
                          m_edit->toPlainText().size() -
                              m_edit->textCursor().selectedText().size());
}

QString TextArea::text() const {
    return m_edit->toPlainText();
}

void TextArea::setText(const QString& text) {
    m_settingText = true;
    m_edit->setPlainText(text);
    m_settingText = false;
}

QString TextArea::prompt() const {
    return m_edit->placeholderText();
}

void TextArea::setPrompt(const QString& prompt) {
    m_edit->setPlaceholderText(prompt);
}

void TextArea::setEditable(bool editable) {
    m_editable = editable;
    m_edit->setReadOnly(!editable);
    m_edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
}

void TextArea::setMaxChars(int maxChars) {
    m_maxChars = std::max(0, maxChars);
}

void TextArea::setRestrict(const QString& pattern) {
    m_restriction = pattern.isNull() ? TextRestriction() : TextRestriction(pattern);
}

void TextArea::applyStyles() {
    const TextFormat f = TextFormat::fromStyles([this](const QString& n) { return getStyle(n); });
    m_edit->setFont(f.font);
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Text, toQColor(f.color, 1));
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::PlaceholderText, toQColor(0xA0A0A0, 1));
    m_edit->setPalette(p);
}

void TextArea::styleChanged(const QString& name) {
    applyStyles();
    Component::styleChanged(name);
}

void TextArea::measure() {
    setMeasuredSize(kDefaultWidth, kDefaultHeight);
}

void TextArea::updateDisplayList(double width, double height) {
    applyStyles();
    const double pl = styleNumber(u"paddingLeft"_s, 4), pr = styleNumber(u"paddingRight"_s, 4);
    const double pt = styleNumber(u"paddingTop"_s, 4), pb = styleNumber(u"paddingBottom"_s, 4);
    m_edit->setGeometry(int(pl), int(pt), int(std::max(0.0, width - pl - pr)),
                        int(std::max(0.0, height - pt - pb)));
}

void TextArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(effectiveAlpha());
    RectShape box;
    if (const auto color = styleColor(u"contentBackgroundColor"_s))
        box.fill = SolidColor{*color, styleNumber(u"contentBackgroundAlpha"_s, 1)};
    if (style::toBool(getStyle(u"borderVisible"_s), true))
        box.stroke = Stroke{SolidColor{0x9E9E9E, 1}, 1};
    box.radiusX = 3;
    box.paint(painter, QRectF(rect()));
}

} // namespace ui
