// The rows that a batch merge finds by key: every key stored stays found as the table grows past
// the size it was made for, and the first row stored under a key stays.
#include "runtime/key_index.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::KeyIndex;

namespace {

using HostKey = std::pair<bool, QString>;

TEST(KeyIndex, FindsEveryKeyStoredAsItGrowsAndKeepsTheFirstRow) {
    KeyIndex<HostKey> index(4);
    const int count = 3000;
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(index.insert({false, QString::number(i * 7)}, i)) << i;
    for (int i = 0; i < count; ++i) {
        EXPECT_FALSE(index.insert({false, QString::number(i * 7)}, -1)) << i;
        const qsizetype* row = index.find({false, QString::number(i * 7)});
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(*row, i);
    }
    EXPECT_EQ(index.find({false, u"1"_s}), nullptr);
    EXPECT_EQ(index.find({false, QString::number(count * 7)}), nullptr);
}

} // namespace
