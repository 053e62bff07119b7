// The observable list with a persistent sort, and its batch merges against the same changes
// made one by one.
#include "runtime/array_collection.h"

#include <QCollator>
#include <QSignalSpy>

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;
using runtime::ArrayCollection;
using runtime::Sort;
using runtime::SortField;
using runtime::Value;

namespace {

// A null QString gives a row whose AID is null, while an empty but non-null text stays a text.
// Tests pass QString() to get a null key and u""_s to get an empty one.
Value row(const QString& aid, const Value& r4 = Value(u"1"_s)) {
    Value v = Value::object();
    v.set(u"AID"_s, aid.isNull() ? Value(nullptr) : Value(aid));
    v.set(u"R4"_s, r4);
    return v;
}

// Flattens the list to its AIDs in current order, so one comparison checks both content and order.
// A null AID prints as <null>, which keeps it distinct from an empty text.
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
    // Compared as text, character by character, "100" comes before "20" and "20" before "9"; a
    // numeric comparison would give 9, 20, 100.
    EXPECT_EQ(ids(c), QStringList({u"100"_s, u"20"_s, u"9"_s}));

    // The spy is attached after the fill and the refresh, so the two signals counted below come
    // from the two adds alone.
    QSignalSpy inserted(&c, &runtime::CollectionBase::itemsInserted);
    c.addItem(row(u"3"_s));
    c.addItemAt(row(u"1"_s), 3); // the index is overruled by the sort
    EXPECT_EQ(ids(c), QStringList({u"1"_s, u"100"_s, u"20"_s, u"3"_s, u"9"_s}));
    ASSERT_EQ(inserted.size(), 2);
    // The first signal argument is the row where the item landed, not the index asked for: "1" was
    // requested at 3 but sorts ahead of "100", so 0 is reported.
    EXPECT_EQ(inserted.at(1).at(0).toInt(), 0);
}

TEST(ArrayCollection, NumericDescendingAndSecondaryFields) {
    ArrayCollection<Value> c;
    c.addItem(row(u"a"_s, Value(u"2"_s)));
    c.addItem(row(u"b"_s, Value(u"10"_s)));
    c.addItem(row(u"c"_s, Value(u"2"_s)));
    c.addItem(row(u"d"_s, Value(u"x"_s))); // not a number: after every number
    // The flags after the field name are descending, then numeric. R4 puts "x" first and 10 ahead
    // of the two 2s; the tie between a and c is then settled by AID descending, which gives c
    // before a.
    c.setSort(Sort{{SortField{u"R4"_s, true, true}, SortField{u"AID"_s, true, false}}});
    c.refresh();
    EXPECT_EQ(ids(c), QStringList({u"d"_s, u"b"_s, u"c"_s, u"a"_s}));

    // Turning R4 round also moves the non-number from the front to the back. Numeric comparison
    // still matters here: as text, "10" would come before "2".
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
    // The item written to row 0 does not stay there: z sorts behind b and c and ends at row 2. The
    // call hands back the item it displaced, here a.
    const Value old = c.setItemAt(row(u"z"_s), 0);
    EXPECT_EQ(old[u"AID"_s].asText(), u"a"_s);
    EXPECT_EQ(ids(c), QStringList({u"b"_s, u"c"_s, u"z"_s}));
    EXPECT_EQ(removed.size(), 1);
}

TEST(ArrayCollection, UnsortedListKeepsPositionsAndAnnouncesChanges) {
    ArrayCollection<Value> c;
    fill(c, {u"a"_s, u"b"_s});
    // Both spies start after the fill. Only the setItemAt call may count as a replacement, and
    // only removeAll as a reset; the adds and the single removal must raise neither.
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

// A sort orders its items as comparing their fields pair by pair orders them (a stable sort):
// texts, numbers and texts that read as numbers, texts the collation may hold equal (é as one
// character and as e with an accent), null and undefined fields, descending keys.
TEST(ArrayCollection, SortedOrderIsTheOrderOfComparingFieldsPairByPair) {
    // Paired by index with the numbers below, so both lists need the same length. The repeated "b"
    // and é entries create ties, which show whether equal rows keep their input order.
    const QList<Value> names = {Value(u"b"_s),       Value(u"\u00E9"_s), Value(u"a"_s),
                                Value(u"e\u0301"_s), Value(nullptr),     Value(),
                                Value(u"B"_s),       Value(10),          Value(u"9"_s),
                                Value(u"b"_s),       Value(u"\u00E9"_s), Value(u""_s)};
    const QList<Value> numbers = {Value(2),      Value(u"10"_s), Value(u"x"_s), Value(2),
                                  Value(),       Value(nullptr), Value(u"2"_s), Value(-1),
                                  Value(u"9"_s), Value(2),       Value(0.5),    Value(u" 3 "_s)};
    QList<Value> items;
    for (qsizetype i = 0; i < names.size(); ++i) {
        Value v = Value::object();
        // The input position serves as identity: rows with equal sort fields can still be told
        // apart, so a swap between them fails the comparison.
        v.set(u"ID"_s, int(i));
        v.set(u"NAME"_s, names[i]);
        v.set(u"N"_s, numbers[i]);
        items << v;
    }
    const QList<Sort> sorts = {
        Sort{{SortField{u"NAME"_s}}},
        Sort{{SortField{u"N"_s, true, true}, SortField{u"NAME"_s}}},
        Sort{{SortField{u"NAME"_s, true, false}, SortField{u"N"_s, false, true}}},
        Sort{{SortField{u"N"_s, false, false}}},
    };
    const QCollator collator;
    for (const Sort& sort : sorts) {
        QList<Value> expected = items;
        // The first field that differs decides. The result is used without flipping it for
        // descending fields, because compareSortValues receives the field and accounts for its
        // direction. When all fields tie, neither row is less and stable_sort keeps their input
        // order.
        std::stable_sort(expected.begin(), expected.end(), [&](const Value& a, const Value& b) {
            for (const SortField& field : sort.fields) {
                const int c =
                    runtime::compareSortValues(a[field.name], b[field.name], field, collator);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
        ArrayCollection<Value> c(items);
        c.setSort(sort);
        c.refresh();
        QList<int> got, want;
        for (qsizetype i = 0; i < items.size(); ++i) {
            got << c.getItemAt(int(i))[u"ID"_s].toInt32();
            want << expected[i][u"ID"_s].toInt32();
        }
        EXPECT_EQ(got, want) << sort.fields.size() << " keys, first "
                             << sort.fields[0].name.toStdString();
    }
}

// A merge test row: a key (null or text), a state and a version that tells replaced items apart.
Value keyed(const QString& aid, const QString& r4, int version) {
    Value v = row(aid, Value(r4));
    v.set(u"V"_s, version);
    return v;
}

// The flag keeps a null key apart from an empty one. QString() == u""_s is true in Qt, so
// comparing the texts alone would merge the two rows.
std::pair<bool, QString> keyOf(const Value& v) {
    const Value aid = v[u"AID"_s];
    return {aid.isNull(), aid.isNull() ? QString() : aid.asText()};
}

// Decides only whether a row with an unknown key may be added. A held row whose new state is "0"
// is still replaced, as a is in the first merge case.
bool acceptListed(const Value& v) {
    return v[u"R4"_s].asText() != u"0"_s;
}

// Prints key/version, such as a/102, so a row that kept its key but holds the wrong item is
// noticed.
QStringList versions(const ArrayCollection<Value>& c) {
    QStringList out;
    for (const Value& v : c.items())
        out << (v[u"AID"_s].isNull() ? u"<null>"_s : v[u"AID"_s].asText()) + u'/' +
                   v[u"V"_s].toScriptString();
    return out;
}

TEST(ArrayCollection, MergeKeepsTheRowsAndOrderOfOneByOneChangesAndTellsOnce) {
    using Rows = QList<std::tuple<QString, QString>>; // key, state
    struct Case {
        const char* what;
        std::optional<Sort> sort;
        Rows held;
        Rows incoming;
        bool toldOnce; // held keys all distinct: one itemsRearranged, no row-by-row signals
    };
    const Sort byState{{SortField{u"R4"_s}}};
    // With this sort the fourth case ends as <null>/102, a/103, q/101, r/2, s/100, p/104: the
    // non-number x leads, the rows in state 2 follow by AID, and p drops to the end with state 1.
    const Sort byStateDown{{SortField{u"R4"_s, true, true}, SortField{u"AID"_s}}};
    // The first case ends as a/102, b/100, c/2, d/103, f/105. The second d replaces the one added
    // earlier in the same batch, and e is refused.
    const Case cases[] = {
        {"unsorted: replaced in place, added at the end, added then replaced, refused",
         std::nullopt,
         {{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"1"_s}},
         {{u"b"_s, u"3"_s},
          {u"d"_s, u"1"_s},
          {u"a"_s, u"0"_s},
          {u"d"_s, u"2"_s},
          {u"e"_s, u"0"_s},
          {u"f"_s, u"1"_s}},
         true},
        {"unsorted: a null key and an empty key are two hosts",
         std::nullopt,
         {{QString(), u"1"_s}, {u""_s, u"1"_s}},
         {{u""_s, u"2"_s}, {QString(), u"3"_s}, {QString(), u"2"_s}},
         true},
        {"sorted: replaced rows move, new rows follow their equals in order of arrival",
         byState,
         {{u"a"_s, u"1"_s}, {u"b"_s, u"1"_s}, {u"c"_s, u"2"_s}, {u"d"_s, u"3"_s}},
         {{u"c"_s, u"1"_s},
          {u"x"_s, u"2"_s},
          {u"y"_s, u"1"_s},
          {u"a"_s, u"3"_s},
          {u"x"_s, u"1"_s},
          {u"z"_s, u"0"_s},
          {u"b"_s, u"1"_s}},
         true},
        {"sorted on two keys, descending numbers",
         byStateDown,
         {{u"p"_s, u"3"_s}, {u"q"_s, u"2"_s}, {u"r"_s, u"2"_s}, {QString(), u"1"_s}},
         {{u"s"_s, u"2"_s},
          {u"q"_s, u"2"_s},
          {QString(), u"x"_s},
          {u"a"_s, u"2"_s},
          {u"p"_s, u"1"_s}},
         true},
        {"sorted with one key held twice: the first one is replaced",
         byState,
         {{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"a"_s, u"3"_s}},
         {{u"a"_s, u"2"_s}, {u"a"_s, u"3"_s}, {u"c"_s, u"1"_s}},
         false},
    };
    for (const Case& c : cases) {
        ArrayCollection<Value> merged;
        ArrayCollection<Value> oneByOne;
        // Both lists go through the same adds, sort and refresh, with versions restarting at 0, so
        // any later difference comes from the merge.
        for (ArrayCollection<Value>* list : {&merged, &oneByOne}) {
            int version = 0;
            for (const auto& [aid, r4] : c.held)
                list->addItem(keyed(aid, r4, version++));
            list->setSort(c.sort);
            list->refresh();
        }
        // Taken after the refresh and before the merge, because the sources reported later are row
        // numbers in exactly this order.
        const QList<Value> heldItems = merged.items();
        QList<Value> incoming;
        // Incoming versions start at 100, far above any held one, so a version of 100 or more
        // proves that the item came from the batch.
        int version = 100;
        for (const auto& [aid, r4] : c.incoming)
            incoming << keyed(aid, r4, version++);

        // The reference result: each incoming item is looked up in the list as the earlier ones
        // left it, so a repeated key finds the row just added. The scan stops at the first match,
        // which matters when a key is held twice.
        for (const Value& item : incoming) {
            int found = -1;
            for (int i = 0; i < oneByOne.length() && found < 0; ++i)
                found = keyOf(oneByOne.getItemAt(i)) == keyOf(item) ? i : -1;
            if (found >= 0)
                oneByOne.setItemAt(item, found);
            else if (acceptListed(item))
                oneByOne.addItem(item);
        }

        QSignalSpy rowByRow(&merged, &runtime::CollectionBase::itemsInserted);
        QList<runtime::Rearrangement> told;
        // Sender and receiver are the same object, so the lambda runs directly inside mergeItems
        // and told is filled by the time that call returns.
        QObject::connect(&merged, &runtime::CollectionBase::itemsRearranged, &merged,
                         [&told](const runtime::Rearrangement& change) { told << change; });
        merged.mergeItems(incoming, keyOf, acceptListed);

        EXPECT_EQ(versions(merged), versions(oneByOne)) << c.what;
        // With a key held twice only the resulting rows are compared; nothing is required of the
        // signals.
        if (!c.toldOnce)
            continue;
        EXPECT_EQ(rowByRow.size(), 0) << c.what;
        ASSERT_EQ(told.size(), 1) << c.what;
        // Every row that names a source still holds that source's item, unless it is one of
        // the rows replaced in place.
        const runtime::Rearrangement& change = told.constFirst();
        // Sources has one entry per row after the merge. The loop below indexes it by row, so a
        // wrong size must end the test here.
        ASSERT_EQ(change.sources.size(), merged.length()) << c.what;
        for (int i = 0; i < merged.length(); ++i) {
            // A source is the row's number before the merge, negative if it names none, while
            // replaced lists row numbers after it. In the first case row 2 must name source 2,
            // since c keeps version 2; d and f must carry incoming versions.
            const int source = change.sources[i];
            const bool replaced = change.replaced.contains(i);
            if (source >= 0 && !replaced)
                EXPECT_EQ(merged.getItemAt(i)[u"V"_s].asNumber(),
                          heldItems[source][u"V"_s].asNumber())
                    << c.what << " row " << i;
            else
                EXPECT_GE(merged.getItemAt(i)[u"V"_s].asNumber(), 100) << c.what << " row " << i;
        }
    }
}

TEST(ArrayCollection, RemovingManyRowsTellsWhichRowsStay) {
    ArrayCollection<Value> c;
    fill(c, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s});
    QList<runtime::Rearrangement> told;
    QObject::connect(&c, &runtime::CollectionBase::itemsRearranged, &c,
                     [&told](const runtime::Rearrangement& change) { told << change; });
    // The indexes all refer to the list as it stands before the call: 0, 2 and 3 are a, c and d,
    // whatever shifts during removal.
    c.removeItemsAt({0, 2, 3});
    // An empty request must stay silent, so told still holds a single entry below.
    c.removeItemsAt({});
    EXPECT_EQ(ids(c), QStringList({u"b"_s, u"e"_s}));
    ASSERT_EQ(told.size(), 1);
    // The survivors b and e are now rows 0 and 1, and each entry gives the row they held before, 1
    // and 4.
    EXPECT_EQ(told[0].sources, QList<int>({1, 4}));
    EXPECT_TRUE(told[0].replaced.isEmpty());
}

} // namespace
