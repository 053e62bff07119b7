// The host profile request: the profile record starts clean for every host, the ten photo
// places, the gift list, and gift columns that cannot be read.
#include "model/A_GIFTModel.h"

#include "tests/chat/remoting_fixture.h"

namespace remoting_test {
namespace {

using chat::REMOTING;

// The expected lists below hold one text per raised event, the event's key and then its payload,
// so ACT_250=null is a raise with a null payload.
const auto showProfile = [](REMOTING& r) { r.A_SHOW(u"h7"_s); };

// The list is returned by value, so a result already taken does not follow later changes to the
// profile; call it again after each request.
QList<Value> photoList() {
    return Model::A_DATA->A_PH_DATA.arrayData()->dense;
}

Value photos(int count) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i)
        list.append(u"p"_s + QString::number(i) + u".jpg"_s);
    return list;
}

TEST_F(RemotingTest, ProfileCopiesTheHostPhotosAndGifts) {
    // Taken before the request, so that its identity can be compared with that of the array the
    // profile holds afterwards.
    const Value photoArray = Model::A_DATA->A_PH_DATA;
    // A gift left over from before. The answer brings two, so a final length of 2 and not 3 shows
    // that the list is emptied before it is filled.
    Model::A_GIFT_DATA->addItem(std::make_shared<model::A_GIFTModel>());
    // Gift n is read from entry n of each GIFT_ column. The columns are uneven on purpose:
    // GIFT_AID has two entries and GIFT_SDATE only one, numbers stand beside texts, and names and
    // memos are percent-escaped.
    gateway.enqueue(
        Answer::result(object({{u"A_NAME"_s, u"Lin"_s},
                               {u"A_AGE"_s, 24},
                               {u"A_H"_s, u"165"_s},
                               {u"A_MEMO"_s, u"hello"_s},
                               {u"A_STAT"_s, u"1"_s},
                               {u"AID"_s, u"h7"_s},
                               {u"A_PH"_s, photos(3)},
                               {u"GIFT_AID"_s, array({u"h7"_s, u"h7"_s})},
                               {u"GIFT_UID"_s, array({u"u1"_s, u"u2"_s})},
                               {u"GIFT_TYPE_PAY"_s, array({100, u"50"_s})},
                               {u"GIFT_SDATE"_s, array({u"2025-06-01"_s})},
                               {u"GIFT_NAME"_s, array({u"%u73AB%u7470"_s, 0})},
                               {u"GIFT_MEMO"_s, array({Value::null(), u"%41%42"_s})}})));
    EXPECT_EQ(run(showProfile), QStringList{u"ACT_250=null"_s});
    const model::AModel& profile = *Model::A_DATA;
    EXPECT_EQ(profile.NAME, u"Lin"_s);
    EXPECT_EQ(profile.AGE, u"24"_s);
    EXPECT_EQ(profile.H, u"165"_s);
    EXPECT_EQ(profile.MEMO, u"hello"_s);
    EXPECT_EQ(profile.AID, u"h7"_s);
    EXPECT_EQ(profile.A_PH_DATA.identity(), photoArray.identity()); // changed in place
    // Three photos came, so places 0 to 2 are filled and the other seven hold empty text, not
    // null.
    EXPECT_EQ(Value::array(photoList()).debugString(),
              uR"(["p0.jpg", "p1.jpg", "p2.jpg", "", "", "", "", "", "", ""])"_s);

    // An assertion that stops the test, because the lines after it read items 0 and 1.
    ASSERT_EQ(Model::A_GIFT_DATA->length(), 2);
    const auto first = Model::A_GIFT_DATA->getItemAt(0);
    const auto second = Model::A_GIFT_DATA->getItemAt(1);
    EXPECT_EQ(first->NAME, u"玫瑰"_s);
    EXPECT_EQ(first->TYPE_PAY, u"100"_s);
    EXPECT_EQ(first->MEMO, u""_s); // null
    EXPECT_EQ(second->UID, u"u2"_s);
    EXPECT_EQ(second->SDATE, u""_s); // past the end of its column
    EXPECT_EQ(second->NAME, u""_s);  // 0 does not count
    // Hex 41 and 42 are the codes of A and B, so the memo is unescaped, just as the %u escapes
    // become the two characters of the first name.
    EXPECT_EQ(second->MEMO, u"AB"_s);
}

// Nothing of the host shown before survives on the next host's page: its memo, its age and its
// photos beyond the ten places.
TEST_F(RemotingTest, ProfileStartsCleanForEveryHost) {
    gateway.enqueue(Answer::result(object({{u"A_NAME"_s, u"First"_s},
                                           {u"A_AGE"_s, 30},
                                           {u"A_MEMO"_s, u"first memo"_s},
                                           {u"A_PH"_s, photos(12)}})));
    EXPECT_EQ(run(showProfile), QStringList{u"ACT_250=null"_s});
    EXPECT_EQ(photoList().size(), 12);

    // A_AGE and A_PH are left out, so the answer itself cannot overwrite the first host's values;
    // only a reset clears them. The empty text in GIFT_AID, with no other gift column, counts as
    // no gifts and still ends in ACT_250.
    gateway.enqueue(Answer::result(
        object({{u"A_NAME"_s, u"Second"_s}, {u"A_MEMO"_s, u""_s}, {u"GIFT_AID"_s, u""_s}})));
    EXPECT_EQ(run(showProfile), QStringList{u"ACT_250=null"_s});
    EXPECT_EQ(Model::A_DATA->NAME, u"Second"_s);
    EXPECT_EQ(Model::A_DATA->MEMO, u""_s);
    EXPECT_EQ(Model::A_DATA->AGE, u""_s);
    // The list had grown to twelve, so clearing the texts is not enough: it must also shrink back
    // to ten.
    EXPECT_TRUE(sameArguments(photoList(), QList<Value>(10, u""_s)));
    EXPECT_EQ(Model::A_GIFT_DATA->length(), 0);
}

// Each round spoils one column of an otherwise complete answer. A_NAME itself is readable, yet it
// must not reach the profile when the gifts fail.
TEST_F(RemotingTest, ProfileWithUnreadableGiftColumnsIsAFailure) {
    Model::A_DATA->NAME = u"Before"_s;
    Model::A_GIFT_DATA->addItem(std::make_shared<model::A_GIFTModel>());
    for (const QString& column : {u"GIFT_NAME"_s, u"GIFT_AID"_s}) {
        const Value answer = object({{u"A_NAME"_s, u"After"_s},
                                     {u"GIFT_AID"_s, array({u"h7"_s})},
                                     {u"GIFT_UID"_s, array({u"u1"_s})},
                                     {u"GIFT_TYPE_PAY"_s, array({1})},
                                     {u"GIFT_SDATE"_s, array({u"d"_s})},
                                     {u"GIFT_NAME"_s, array({u"n"_s})},
                                     {u"GIFT_MEMO"_s, array({u"m"_s})}});
        // The variable is const, but set() still changes the record it refers to.
        answer.set(column, u"not a column"_s);
        gateway.enqueue(Answer::result(answer));
        EXPECT_EQ(run(showProfile), QStringList{u"ACT_251=null"_s}) << column.toStdString();
        EXPECT_EQ(Model::A_DATA->NAME, u"Before"_s);
        // A length of 0 would mean that the list was cleared before the failure was noticed, and 2
        // that the new gift was appended.
        EXPECT_EQ(Model::A_GIFT_DATA->length(), 1);
    }
}

} // namespace
} // namespace remoting_test
