// The account forms' text tests against the service's patterns themselves, run by a regular
// expression engine with the script's reading (UTF-16 units, "^" and "$" at the text's ends, "."
// any unit but a line terminator): every text over small alphabets up to a length, and random
// texts over a larger one, must get the same answer. And the e-mail test stays linear on the
// texts that make a backtracking matcher take exponential time.
#include "views/accounts/account_checks.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>

namespace {

using namespace Qt::StringLiterals;
using views::account::isAccountName;
using views::account::isDigits;
using views::account::isEmailAddress;

// The script's "." as a class, and its "$" (no multiline: the very end).
const QString kAnyUnit = u"[^\\n\\r\\x{2028}\\x{2029}]"_s;

const QRegularExpression& emailReference() {
    static const QRegularExpression pattern(u"\\A([a-zA-Z0-9_.-])+@(([a-zA-Z0-9-])+"_s + kAnyUnit +
                                            u")+([a-zA-Z0-9]{2,4})+\\z"_s);
    return pattern;
}

const QRegularExpression& accountReference() {
    static const QRegularExpression pattern(u"\\A([a-zA-Z0-9])+([_.-])?([a-zA-Z0-9])+\\z"_s);
    return pattern;
}

const QRegularExpression& digitsReference() {
    static const QRegularExpression pattern(u"\\A[0-9]+\\z"_s);
    return pattern;
}

// Calls `visit` with every text over `alphabet` of length 0 to `maxLength`.
void everyText(const QString& alphabet, int maxLength,
               const std::function<void(const QString&)>& visit) {
    QString text;
    std::function<void(int)> grow = [&](int left) {
        visit(text);
        if (left == 0)
            return;
        for (const QChar c : alphabet) {
            text.append(c);
            grow(left - 1);
            text.chop(1);
        }
    };
    grow(maxLength);
}

struct Check {
    const char* name;
    bool (*test)(const QString&);
    const QRegularExpression& (*reference)();
};

const Check kChecks[] = {
    {"e-mail", isEmailAddress, emailReference},
    {"account", isAccountName, accountReference},
    {"digits", isDigits, digitsReference},
};

TEST(AccountChecks, AgreeWithThePatternsOnEveryShortText) {
    for (const Check& check : kChecks) {
        SCOPED_TRACE(check.name);
        int accepted = 0;
        int mismatches = 0;
        everyText(u"a0-.@\n"_s, 6, [&](const QString& text) {
            const bool expected = check.reference().match(text).hasMatch();
            accepted += expected ? 1 : 0;
            if (check.test(text) != expected && ++mismatches <= 5)
                ADD_FAILURE() << "\"" << text.toStdString() << "\" should be "
                              << (expected ? "accepted" : "refused");
        });
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(accepted, 0) << "the alphabet reaches accepted texts";
    }
}

TEST(AccountChecks, AgreeWithThePatternsOnRandomTexts) {
    // Letters of both cases, digits, every separator, the at sign, line terminators, a space
    // and a letter outside ASCII.
    const QString alphabet = u"aZ09-_.@\n\r \u2028\u2029é"_s;
    std::mt19937 random(20260305);
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    for (const Check& check : kChecks) {
        SCOPED_TRACE(check.name);
        int mismatches = 0;
        for (int i = 0; i < 30000; ++i) {
            QString text;
            for (int n = length(random); n > 0; --n)
                text.append(alphabet[pick(random)]);
            // Most random texts fail at once; half of them start like an address.
            if (i % 2 == 0 && check.test == isEmailAddress)
                text = u"ab@c"_s + text;
            const bool expected = check.reference().match(text).hasMatch();
            if (check.test(text) != expected && ++mismatches <= 5)
                ADD_FAILURE() << "\"" << text.toStdString() << "\" should be "
                              << (expected ? "accepted" : "refused");
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(AccountChecks, TheEmailPatternsOwnExamples) {
    EXPECT_TRUE(isEmailAddress(u"a@b.cd"_s));
    EXPECT_TRUE(isEmailAddress(u"a@bxcd"_s)) << "any unit stands for the dot";
    EXPECT_TRUE(isEmailAddress(u"first.last-1@mail.example.com"_s));
    EXPECT_FALSE(isEmailAddress(u"ab@cd.e"_s)) << "the last part needs two letters or digits";
    EXPECT_FALSE(isEmailAddress(u"a@b\ncd"_s)) << "a line break is no unit for the dot";
    EXPECT_FALSE(isEmailAddress(u"a@b.cd\n"_s)) << "the end is the text's end";
}

// Texts on which a backtracking matcher of the e-mail pattern takes exponential time.
TEST(AccountChecks, TheEmailTestStaysLinearOnTextsThatDefeatBacktracking) {
    const QString runs = u"a@"_s + QString(u"a-"_s).repeated(2500);
    const QString hostile[] = {runs + u"!"_s, u"a@"_s + QString(5000, u'a') + u"\n"_s,
                               runs.repeated(20) + u"@"_s};
    QElapsedTimer elapsed;
    elapsed.start();
    for (const QString& text : hostile)
        EXPECT_FALSE(isEmailAddress(text));
    EXPECT_TRUE(isEmailAddress(runs + u"ab"_s));
    const qint64 ms = elapsed.elapsed();
    std::printf("[ timing ] %lld ms for %lld units\n", static_cast<long long>(ms),
                static_cast<long long>(hostile[0].size() + hostile[1].size() + hostile[2].size() +
                                       runs.size() + 2));
    EXPECT_LT(ms, 2000);
}

} // namespace
