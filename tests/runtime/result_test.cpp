// Result: failures gather each layer's words on the way out, values pass through untouched.
#include "runtime/result.h"

#include "tests/support/qt_printers.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::Error;
using runtime::Result;

namespace {

Result<QStringList> names(bool fail) {
    if (fail)
        return Error{u"name: needs 3 bytes, 1 left (at byte 7)"_s};
    return QStringList{u"a"_s, u"b"_s};
}

// Two layers, each adding its words once, and passing a failure on as its own type.
Result<int> count(bool fail) {
    const Result<QStringList> read = names(fail).withContext(u"header 2"_s);
    if (!read.ok())
        return Error{read.error()};
    return int(read.value().size());
}

TEST(Result, AFailureReadsFromTheOutermostLayerIn) {
    const Result<int> failed = count(true).withContext(u"remoting packet"_s);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(),
              u"remoting packet: header 2: name: needs 3 bytes, 1 left (at byte 7)"_s);

    const Result<int> passed = count(false).withContext(u"remoting packet"_s);
    ASSERT_TRUE(passed.ok());
    EXPECT_EQ(passed.value(), 2);
    EXPECT_TRUE(passed.error().isNull());

    // A failure is a failure even when nobody could say why.
    const Result<int> mute = Error{};
    EXPECT_FALSE(mute.ok());
}

TEST(Result, AValueTakenFromATemporaryOutlivesIt) {
    // The range of a for loop over a temporary's value must not refer into the temporary.
    QStringList seen;
    for (const QString& name : names(false).withContext(u"unused"_s).value())
        seen << name;
    EXPECT_EQ(seen, QStringList({u"a"_s, u"b"_s}));
}

} // namespace
