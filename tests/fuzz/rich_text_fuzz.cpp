// Rich text: any markup through the parser, and any value through the builder, which must show
// it as the very characters it was given; set apart, it must also end every isolate it begins
// in each of its paragraphs, so that nothing in it reaches the text after it.
#include "tests/fuzz/fuzz_support.h"
#include "ui/text/rich_text.h"

#include <QFont>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    return 0;
}

namespace {

// A document keeps line ends, and the characters it reserves for a frame's start and end, as its
// block separator; a line separator stays itself, a break within the block.
QString asDocumentText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            c = QChar::ParagraphSeparator;
    return text;
}

bool isIsolateMark(QChar c) {
    return c.unicode() >= 0x2066 && c.unicode() <= 0x2069;
}

QString withoutIsolateMarks(QString text) {
    text.removeIf(isIsolateMark);
    return text;
}

// Every paragraph ends each isolate it begins, and ends none it did not begin.
bool isolatesBalanced(const QString& text) {
    int open = 0;
    for (QChar c : text) {
        if (c.direction() == QChar::DirB || c == QChar::ParagraphSeparator) {
            if (open != 0)
                return false;
        } else if (c.unicode() == 0x2069) {
            if (--open < 0)
                return false;
        } else if (isIsolateMark(c)) {
            ++open;
        }
    }
    return open == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    QTextDocument document;
    const QFont font;
    ui::buildRichTextDocument(document, text, font, 0x000000);

    const ui::RichTextMarkup markup = ui::RichTextBuilder()
                                          .markup("<font size='12'><b>")
                                          .text(text)
                                          .markup("</b></font>")
                                          .build();
    ui::buildRichTextDocument(document, markup.text(), font, 0x000000);
    fuzz::check(document.toRawText() == asDocumentText(text),
                "a value given to the builder shows as itself", text);

    const ui::RichTextMarkup apart = ui::RichTextBuilder().isolatedText(text).build();
    ui::buildRichTextDocument(document, apart.text(), font, 0x000000);
    const QString shown = document.toRawText();
    fuzz::check(isolatesBalanced(shown), "a value set apart ends its isolates in each paragraph",
                text);
    // Line ends are read before the marks go: a mark between a carriage return and a line feed
    // keeps them two breaks.
    fuzz::check(withoutIsolateMarks(shown) == withoutIsolateMarks(asDocumentText(text)),
                "a value set apart shows as itself but for its isolate marks", text);
    return 0;
}
