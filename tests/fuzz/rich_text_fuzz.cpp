// Rich text: any markup through the parser, and any value through the builder, which must show
// it as the very characters it was given.
#include "tests/fuzz/fuzz_support.h"
#include "ui/text/rich_text.h"

#include <QFont>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    return 0;
}

namespace {

// A document keeps line ends and paragraph breaks as its block separator.
QString asDocumentText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator)
            c = QChar::ParagraphSeparator;
    return text;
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
    return 0;
}
