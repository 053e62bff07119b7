#pragma once

#include <QString>

#include <cstddef>

namespace ui {

class RichTextBuilder;

// A piece of rich-text markup that a RichTextBuilder made: the only way markup reaches a
// RichText, so that no value from outside is ever read as markup.
class RichTextMarkup {
public:
    RichTextMarkup() = default;
    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

private:
    friend class RichTextBuilder;
    explicit RichTextMarkup(QString text)
        : m_text(std::move(text)) {}
    QString m_text;
};

// Builds markup in the subset RichText shows: <font size='px' color='#rrggbb'>, <b>, <br>,
// <ul><li>. Markup itself can only be written as string literals of the program; every other
// text goes in through text() or number() and is escaped, so that "<", "&" and quotes in it
// stay characters.
class RichTextBuilder {
public:
    // Literal markup written here in the code ("<font size='15' color='#000000'>", "<BR>").
    template <std::size_t N>
    RichTextBuilder& markup(const char16_t (&literal)[N]) {
        m_text += QStringView(literal, qsizetype(N - 1));
        return *this;
    }
    template <std::size_t N>
    RichTextBuilder& markup(const char (&literal)[N]) {
        m_text += QString::fromUtf8(literal, qsizetype(N - 1));
        return *this;
    }
    // A value shown as it stands: escaped.
    RichTextBuilder& text(const QString& value);
    // A value shown as it stands and set apart from the text around it with Unicode's isolates:
    // its direction is its own (from its first letter that has one), and no direction mark in it
    // reaches past its end. Each paragraph of the value is set apart on its own, as a paragraph's
    // end ends every isolate, and the isolates the value leaves open or ends without beginning
    // are balanced.
    RichTextBuilder& isolatedText(const QString& value);
    RichTextBuilder& number(double value);

    RichTextMarkup build() const { return RichTextMarkup(m_text); }

    static QString escape(const QString& value);

private:
    QString m_text;
};

} // namespace ui
