// Copies, moves and assignments of Value for every kind it holds, including a value assigned
// from inside a container it owns (run under the address sanitizer, a use after free fails).
#include "runtime/value.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using runtime::Value;

using namespace Qt::StringLiterals;

namespace {

struct Thing : runtime::HostObject {};

QList<Value> oneOfEachKind() {
    Value object = Value::object(u"Host"_s);
    object.set(u"FMS_AID"_s, u"1001"_s);
    return {Value(),
            Value::null(),
            Value(true),
            Value(2.5),
            Value(u"text"_s),
            Value::array({1, u"two"_s}),
            object,
            Value::date(86'400'000),
            Value::bytes("\x01\x02"),
            Value(std::make_shared<Thing>())};
}

TEST(ValueOwnership, CopiesAndMovesKeepKindAndContents) {
    for (const Value& original : oneOfEachKind()) {
        SCOPED_TRACE(original.debugString().toStdString());
        Value copy(original);
        EXPECT_TRUE(deepEquals(copy, original));
        EXPECT_EQ(copy.identity(), original.identity());

        Value moved(std::move(copy));
        EXPECT_TRUE(deepEquals(moved, original));
        EXPECT_TRUE(copy.isUndefined()); // NOLINT(bugprone-use-after-move): a move empties

        Value assigned = u"before"_s;
        assigned = moved;
        EXPECT_TRUE(deepEquals(assigned, original));
        Value moveAssigned = Value::array();
        moveAssigned = std::move(assigned);
        EXPECT_TRUE(deepEquals(moveAssigned, original));
        EXPECT_TRUE(assigned.isUndefined()); // NOLINT(bugprone-use-after-move)

        Value& self = moveAssigned;
        moveAssigned = self;
        moveAssigned = std::move(self);
        EXPECT_TRUE(deepEquals(moveAssigned, original));
    }
}

TEST(ValueOwnership, AssignmentFromInsideItsOwnContainer) {
    // The only reference to the outer array is the value assigned to: what it held must outlive
    // the read of the element taking its place.
    Value copied = Value::array({Value::array({u"inner"_s})});
    copied = copied.arrayPointer()->dense[0];
    ASSERT_TRUE(copied.isArray());
    EXPECT_EQ(copied.at(0).string(), u"inner"_s);

    Value moved = Value::array({u"element"_s});
    moved = std::move(moved.arrayPointer()->dense[0]);
    EXPECT_EQ(moved.string(), u"element"_s);

    Value member = Value::object();
    member.set(u"next"_s, Value::object());
    member = member.objectPointer()->members[0].second;
    EXPECT_TRUE(member.isObject());
    EXPECT_FALSE(member.hasMember(u"next"_s));
}

} // namespace
