#include "views/accounts/account_checks.h"

#include <cstdint>
#include <initializer_list>

namespace views::account {

namespace {

bool isAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isWordOrHyphen(char16_t c) {
    return isAsciiLetterOrDigit(c) || c == u'-';
}

bool isLocalPart(char16_t c) {
    return isAsciiLetterOrDigit(c) || c == u'_' || c == u'.' || c == u'-';
}

bool isSeparator(char16_t c) {
    return c == u'_' || c == u'.' || c == u'-';
}

// The script's "." matches every unit but these.
bool isAnyButLineTerminator(char16_t c) {
    return c != u'\n' && c != u'\r' && c != u'\u2028' && c != u'\u2029';
}

// A pattern as a small automaton: the set of states it may be in after each unit is carried
// along as bits, so every text is read once, whatever the pattern would have tried.
struct Move {
    int from;
    bool (*accepts)(char16_t);
    int to;
};

bool runAutomaton(const QString& text, std::initializer_list<Move> moves, int acceptState) {
    std::uint32_t states = 1u; // state 0
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        std::uint32_t next = 0;
        for (const Move& m : moves) {
            if ((states & (1u << m.from)) && m.accepts(c))
                next |= 1u << m.to;
        }
        if (!next)
            return false;
        states = next;
    }
    return states & (1u << acceptState);
}

} // namespace

bool isAccountName(const QString& text) {
    // 0 -letter/digit-> 1 (the first run), which may end at once in 3; 1 -separator-> 2; 2 and 3
    // take the second run.
    return runAutomaton(text,
                        {{0, isAsciiLetterOrDigit, 1},
                         {1, isAsciiLetterOrDigit, 1},
                         {1, isAsciiLetterOrDigit, 3},
                         {1, isSeparator, 2},
                         {2, isAsciiLetterOrDigit, 3},
                         {3, isAsciiLetterOrDigit, 3}},
                        3);
}

bool isDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

bool isEmailAddress(const QString& text) {
    // 0 and 1: the part before "@". 2: right after it. 3: inside a run of letters, digits and
    // hyphens, which any one unit (4) ends. 4: after such a run and its unit, where another run
    // or the last part begins. 5 and 6: the last part, letters and digits, at least two (a
    // repeated run of 2 to 4 covers every length from 2 on).
    return runAutomaton(text,
                        {{0, isLocalPart, 1},
                         {1, isLocalPart, 1},
                         {1, [](char16_t c) { return c == u'@'; }, 2},
                         {2, isWordOrHyphen, 3},
                         {3, isWordOrHyphen, 3},
                         {3, isAnyButLineTerminator, 4},
                         {4, isWordOrHyphen, 3},
                         {4, isAsciiLetterOrDigit, 5},
                         {5, isAsciiLetterOrDigit, 6},
                         {6, isAsciiLetterOrDigit, 6}},
                        6);
}

} // namespace views::account
