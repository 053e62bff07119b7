// The observable list with a persistent sort.
#include "runtime/array_collection.h"

#include <QSignalSpy>

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using runtime::ArrayCollection;
using runtime::Sort;
using runtime::SortField;
using runtime::Value;

namespace {

Value row(const QString& aid, const Value& r4 = Value(u"1"_s)) {
    Value v = Value::object();
    v.set(u"AID"_s, aid.isNull() ? Value(nullptr) : Value(aid));
    v.set(u"R4"_s, r4);
    return v;
}

QStringList ids(const ArrayCollection<Value>& c) {
    QStringList out;
    for (const Value& v : c.items())
        out << (v[u"AID"_s].isNull() ? u"<null>"_s : v[u"AID"_s].asText());
    return out;
}

void fill(ArrayCollection<Value>& c, const QStringList& aids) {
    for (const QString& aid : aids)
        c.addItem(row(aid));
}

TEST(ArrayCollection, TextSortComparesIdsAsTextAndKeepsLaterInsertsInPlace) {
    ArrayCollection<Value> c;
    fill(c, {u"9"_s, u"100"_s, u"20"_s});
    c.setSort(Sort{{SortField{u"AID"_s}}});
    EXPECT_EQ(ids(c), QStringList({u"9"_s, u"100"_s, u"20"_s})); // not applied before refresh
    c.refresh();
    EXPECT_EQ(ids(c), QStringList({u"100"_s, u"20"_s, u"9"_s}));

    QSignalSpy inserted(&c, &runtime::CollectionBase::itemsInserted);
    c.addItem(row(u"3"_s));
    c.addItemAt(row(u"1"_s), 3); // the index is overruled by the sort
    EXPECT_EQ(ids(c), QStringList({u"1"_s, u"100"_s, u"20"_s, u"3"_s, u"9"_s}));
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted.at(1).at(0).toInt(), 0);
}

TEST(ArrayCollection, NumericDescendingAndSecondaryFields) {
    ArrayCollection<Value> c;
    c.addItem(row(u"a"_s, Value(u"2"_s)));
    c.addItem(row(u"b"_s, Value(u"10"_s)));
    c.addItem(row(u"c"_s, Value(u"2"_s)));
    c.addItem(row(u"d"_s, Value(u"x"_s))); // not a number: after every number
    c.setSort(Sort{{SortField{u"R4"_s, true, true}, SortField{u"AID"_s, true, false}}});
    c.refresh();
    EXPECT_EQ(ids(c), QStringList({u"d"_s, u"b"_s, u"c"_s, u"a"_s}));

    c.setSort(Sort{{SortField{u"R4"_s, false, true}, SortField{u"AID"_s}}});
    c.refresh();
    EXPECT_EQ(ids(c), QStringList({u"a"_s, u"c"_s, u"b"_s, u"d"_s}));
}

TEST(ArrayCollection, ReplacingUnderASortMovesTheItem) {
    ArrayCollection<Value> c;
    fill(c, {u"a"_s, u"b"_s, u"c"_s});
    c.setSort(Sort{{SortField{u"AID"_s}}});
    c.refresh();
    QSignalSpy removed(&c, &runtime::CollectionBase::itemsRemoved);
    const Value old = c.setItemAt(row(u"z"_s), 0);
    EXPECT_EQ(old[u"AID"_s].asText(), u"a"_s);
    EXPECT_EQ(ids(c), QStringList({u"b"_s, u"c"_s, u"z"_s}));
    EXPECT_EQ(removed.size(), 1);
}

TEST(ArrayCollection, UnsortedListKeepsPositionsAndAnnouncesChanges) {
    ArrayCollection<Value> c;
    fill(c, {u"a"_s, u"b"_s});
    QSignalSpy replaced(&c, &runtime::CollectionBase::itemReplaced);
    QSignalSpy reset(&c, &runtime::CollectionBase::collectionReset);
    c.setItemAt(row(u"x"_s), 1);
    c.addItemAt(row(u"first"_s), 0);
    c.addItem(row(QString()));
    EXPECT_EQ(ids(c), QStringList({u"first"_s, u"a"_s, u"x"_s, u"<null>"_s}));
    EXPECT_EQ(replaced.size(), 1);
    EXPECT_EQ(c.removeItemAt(1)[u"AID"_s].asText(), u"a"_s);
    c.removeAll();
    EXPECT_EQ(c.length(), 0);
    EXPECT_EQ(reset.size(), 1);
}

TEST(ArrayCollection, NullFieldsSortLast) {
    ArrayCollection<Value> c;
    fill(c, {QString(), u"b"_s, u"a"_s});
    c.setSort(Sort{{SortField{u"AID"_s}}});
    c.refresh();
    EXPECT_EQ(ids(c), QStringList({u"a"_s, u"b"_s, u"<null>"_s}));
}

} // namespace
