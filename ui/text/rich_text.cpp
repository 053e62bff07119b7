#include "ui/text/rich_text.h"

#include "ui/graphics/paint.h"
#include "ui/style/style_values.h"
#include "ui/text/text_block.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ui {

// --- Builder -----------------------------------------------------------------------------------

QString RichTextBuilder::escape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'"':
            out += u"&quot;"_s;
            break;
        case u'\'':
            out += u"&apos;"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

RichTextBuilder& RichTextBuilder::text(const QString& value) {
    m_text += escape(value);
    return *this;
}

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool beginsIsolate(QChar c) {
    return c.unicode() >= 0x2066 && c.unicode() <= kFirstStrongIsolate; // LRI, RLI, FSI
}

// Where a paragraph ends for the layout: the bidirectional algorithm's paragraph separators, and
// the characters a document turns into a new block.
bool endsParagraph(QChar c) {
    return c.direction() == QChar::DirB || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

} // namespace

RichTextBuilder& RichTextBuilder::isolatedText(const QString& value) {
    QString isolated;
    isolated.reserve(value.size() + 2);
    bool inIsolate = false;
    int openedByValue = 0;
    const auto endIsolate = [&] {
        if (inIsolate)
            isolated += QString(openedByValue + 1, QChar(kPopDirectionalIsolate));
        inIsolate = false;
        openedByValue = 0;
    };
    for (QChar c : value) {
        if (endsParagraph(c)) {
            endIsolate();
            isolated += c;
            continue;
        }
        if (!inIsolate) {
            isolated += QChar(kFirstStrongIsolate);
            inIsolate = true;
        }
        if (beginsIsolate(c)) {
            ++openedByValue;
        } else if (c.unicode() == kPopDirectionalIsolate) {
            if (openedByValue == 0)
                continue; // it would end the isolate around the value
            --openedByValue;
        }
        isolated += c;
    }
    endIsolate();
    return text(isolated);
}

RichTextBuilder& RichTextBuilder::number(double value) {
    m_text += QString::number(value, 'g', 15);
    return *this;
}

// --- Parser ------------------------------------------------------------------------------------

namespace {

std::optional<quint32> parseColor(QString v) {
    v = v.trimmed();
    if (v.startsWith(u'#'))
        v = v.mid(1);
    else if (v.startsWith(u"0x"_s, Qt::CaseInsensitive))
        v = v.mid(2);
    bool ok = false;
    const uint rgb = v.toUInt(&ok, 16);
    if (!ok || v.isEmpty() || v.size() > 6)
        return std::nullopt;
    return rgb & 0xFFFFFF;
}

QString decodeEntity(const QString& name) {
    if (name == u"lt"_s)
        return u"<"_s;
    if (name == u"gt"_s)
        return u">"_s;
    if (name == u"amp"_s)
        return u"&"_s;
    if (name == u"quot"_s)
        return u"\""_s;
    if (name == u"apos"_s)
        return u"'"_s;
    if (name == u"nbsp"_s)
        return QString(QChar(0xA0));
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.startsWith(u"#x"_s, Qt::CaseInsensitive)
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
    }
    return {};
}

QString decodeText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            const qsizetype semi = text.indexOf(u';', i + 1);
            if (semi > i && semi - i <= 10) {
                const QString decoded = decodeEntity(text.mid(i + 1, semi - i - 1).toString());
                if (!decoded.isEmpty()) {
                    out += decoded;
                    i = semi;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

struct Tag {
    QString name; // lower case
    bool closing = false;
    QHash<QString, QString> attributes;
};

Tag parseTag(QStringView body) {
    Tag tag;
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < body.size() && body[i].isSpace())
            ++i;
    };
    skipBlanks();
    if (i < body.size() && body[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < body.size() && body[i].isLetterOrNumber())
        ++i;
    tag.name = body.mid(nameStart, i - nameStart).toString().toLower();
    while (i < body.size()) {
        skipBlanks();
        const qsizetype attrStart = i;
        while (i < body.size() && !body[i].isSpace() && body[i] != u'=' && body[i] != u'/')
            ++i;
        const QString attr = body.mid(attrStart, i - attrStart).toString().toLower();
        skipBlanks();
        QString value;
        if (i < body.size() && body[i] == u'=') {
            ++i;
            skipBlanks();
            if (i < body.size() && (body[i] == u'\'' || body[i] == u'"')) {
                const QChar quote = body[i++];
                const qsizetype end = body.indexOf(quote, i);
                const qsizetype stop = end < 0 ? body.size() : end;
                value = body.mid(i, stop - i).toString();
                i = end < 0 ? body.size() : end + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < body.size() && !body[i].isSpace())
                    ++i;
                value = body.mid(valueStart, i - valueStart).toString();
            }
        }
        if (!attr.isEmpty())
            tag.attributes.insert(attr, decodeText(value));
        if (attrStart == i)
            ++i; // nothing readable here: move on
    }
    return tag;
}

} // namespace

void buildRichTextDocument(QTextDocument& document, const QString& markup, const QFont& baseFont,
                           quint32 baseColor) {
    document.clear();
    document.setDocumentMargin(0);
    document.setDefaultFont(baseFont);
    // A word longer than the line (a name of a thousand letters) breaks inside itself rather than
    // running out of the component.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    QTextCursor cursor(&document);
    QTextCharFormat base;
    base.setFont(baseFont);
    base.setForeground(toQColor(baseColor, 1));
    cursor.setCharFormat(base);

    struct Open {
        QString tag;
        QTextCharFormat format;
    };
    std::vector<Open> stack{{QString(), base}};
    QTextList* list = nullptr;
    bool leaveList = false;
    bool atStart = true;

    auto newBlock = [&] {
        QTextBlockFormat plain;
        cursor.insertBlock(plain, stack.back().format);
    };
    auto insertText = [&](const QString& text) {
        if (text.isEmpty())
            return;
        if (leaveList) {
            newBlock();
            leaveList = false;
        }
        cursor.insertText(text, stack.back().format);
        atStart = false;
    };
    auto closeTag = [&](const QString& name) {
        for (std::size_t i = stack.size(); i-- > 1;) {
            if (stack[i].tag == name) {
                stack.resize(i);
                return;
            }
        }
    };

    const qsizetype n = markup.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype lt = markup.indexOf(u'<', pos);
        const qsizetype gt = lt < 0 ? -1 : markup.indexOf(u'>', lt + 1);
        if (lt < 0 || gt < 0) { // no more tags: the rest is text
            insertText(decodeText(QStringView(markup).mid(pos)));
            break;
        }
        insertText(decodeText(QStringView(markup).mid(pos, lt - pos)));
        pos = gt + 1;
        const Tag tag = parseTag(QStringView(markup).mid(lt + 1, gt - lt - 1));
        if (tag.closing) {
            if (tag.name == u"ul"_s) {
                list = nullptr;
                leaveList = !atStart;
            } else {
                closeTag(tag.name);
            }
            continue;
        }
        if (tag.name == u"br"_s) {
            newBlock();
            atStart = false;
        } else if (tag.name == u"font"_s || tag.name == u"b"_s) {
            QTextCharFormat f = stack.back().format;
            if (tag.name == u"b"_s) {
                f.setFontWeight(QFont::Bold);
            } else {
                bool ok = false;
                const double size = tag.attributes.value(u"size"_s).trimmed().toDouble(&ok);
                if (ok && size > 0 && size <= 1000)
                    f.setProperty(QTextFormat::FontPixelSize, int(std::lround(size)));
                if (const auto color = parseColor(tag.attributes.value(u"color"_s)))
                    f.setForeground(toQColor(*color, 1));
            }
            stack.push_back({tag.name, f});
        } else if (tag.name == u"li"_s) {
            if (!atStart)
                newBlock();
            leaveList = false;
            if (!list) {
                QTextListFormat listFormat;
                listFormat.setStyle(QTextListFormat::ListDisc);
                list = cursor.createList(listFormat);
            } else {
                list->add(cursor.block());
            }
            atStart = false;
        }
        // Any other tag (<ul> included) changes nothing by itself.
    }
}

// --- Component ---------------------------------------------------------------------------------

RichText::RichText(QWidget* parent)
    : Component(parent) {}

RichText::~RichText() = default;

void RichText::setMarkup(const RichTextMarkup& markup) {
    m_markup = markup;
    m_dirty = true;
    invalidateSize();
    update();
}

void RichText::rebuild() const {
    if (!m_document)
        m_document = std::make_unique<QTextDocument>();
    if (!m_dirty)
        return;
    m_dirty = false;
    const TextFormat f = TextFormat::fromStyles([this](const QString& n) { return getStyle(n); });
    buildRichTextDocument(*m_document, m_markup.text(), f.font, f.color);
    // The "direction" style ("ltr", "rtl") sets every paragraph's; without it a paragraph takes
    // the direction of its first letter that has one.
    const QString direction = styleText(u"direction"_s);
    QTextOption option = m_document->defaultTextOption();
    option.setTextDirection(direction == u"ltr"_s   ? Qt::LeftToRight
                            : direction == u"rtl"_s ? Qt::RightToLeft
                                                    : Qt::LayoutDirectionAuto);
    m_document->setDefaultTextOption(option);
    // A laid-out block forgets its shaped glyphs unless told to keep them, and every paint
    // would shape its text again: the few short paragraphs of a rich text keep theirs.
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
}

const QTextDocument* RichText::document() const {
    rebuild();
    return m_document.get();
}

QString RichText::plainText() const {
    rebuild();
    QString text = m_document->toPlainText();
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
               (u >= 0x2066 && u <= 0x2069);
    });
    return text;
}

void RichText::styleChanged(const QString& name) {
    m_dirty = true;
    Component::styleChanged(name);
}

double RichText::contentWidth(double width) const {
    return std::max(0.0,
                    width - styleNumber(u"paddingLeft"_s, 0) - styleNumber(u"paddingRight"_s, 0));
}

void RichText::measure() {
    rebuild();
    const double pl = styleNumber(u"paddingLeft"_s, 0), pr = styleNumber(u"paddingRight"_s, 0);
    const double pt = styleNumber(u"paddingTop"_s, 0), pb = styleNumber(u"paddingBottom"_s, 0);
    const double constraint = isSet(explicitWidth()) ? explicitWidth() : m_widthConstraint;
    setDocumentWidth(isSet(constraint) ? contentWidth(constraint) : -1);
    const QSizeF size = m_document->size();
    const double w = isSet(constraint) ? constraint : std::ceil(m_document->idealWidth()) + pl + pr;
    setMeasuredSize(w, std::ceil(m_markup.isEmpty() ? 0 : size.height()) + pt + pb);
}

// The document lays its text out again on every width it is given, even its own: measuring and
// painting at the width it has keep the lines they have.
void RichText::setDocumentWidth(double width) const {
    if (m_document->textWidth() != width)
        m_document->setTextWidth(width);
}

void RichText::setLayoutBoundsSize(double width, double height) {
    Component::setLayoutBoundsSize(width, height);
    // The text is as high as it is at the width it was given: measure again at that width.
    if (!isSet(explicitWidth()) && layoutWidth() != m_widthConstraint) {
        m_widthConstraint = layoutWidth();
        invalidateSize();
    }
}

void RichText::paintEvent(QPaintEvent*) {
    rebuild();
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha());
    if (const auto background = styleColor(u"backgroundColor"_s))
        painter.fillRect(rect(), toQColor(*background, styleNumber(u"backgroundAlpha"_s, 1)));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    setDocumentWidth(contentWidth(width()));
    painter.translate(styleNumber(u"paddingLeft"_s, 0), styleNumber(u"paddingTop"_s, 0));
    QAbstractTextDocumentLayout::PaintContext context;
    m_document->documentLayout()->draw(&painter, context);
}

} // namespace ui
