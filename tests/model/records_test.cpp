// The shared records: what the first getModel() makes, and records made from an object.
#include "model/AModel.h"
#include "model/A_GIFTModel.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/MENUModel.h"
#include "model/MY_CLASS.h"
#include "model/Model.h"
#include "model/PUBLISH_MODEL.h"
#include "model/RoomModel.h"
#include "model/SayModel.h"
#include "model/UserModel.h"
#include "model/UserModelDAO.h"
#include "model/photo_address.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;

namespace {

// Hands back the shared pointer held in the table, not a copy of the slot, so two lookups can be
// compared to tell whether a slot was replaced.
std::shared_ptr<model::PUBLISH_MODEL> slotAt(const Value& table, int index) {
    return table.at(index).host<model::PUBLISH_MODEL>();
}

// Sets just the members listed, so a test can leave a field out and see what a record makes of a
// member that is missing.
Value objectWith(std::initializer_list<std::pair<QString, Value>> members) {
    Value object = Value::object();
    for (const auto& [name, value] : members)
        object.set(name, value);
    return object;
}

// The records are static members of Model, shared by the tests of one process: the defaults
// checked here hold only while no test that ran before leaves a record changed.
TEST(Records, FirstGetModelMakesEveryRecordOnceWithItsDefaults) {
    Model* instance = Model::getModel();
    ASSERT_TRUE(Model::A_DATA && Model::ROOM && Model::USER && Model::APP && Model::FMS &&
                Model::MY && Model::DAO);
    // Taken before the further getModel() calls, so that a record made anew would show up as a
    // different pointer.
    const auto user = Model::USER;
    Model::getModel();
    EXPECT_EQ(Model::getModel(), instance);
    EXPECT_EQ(Model::USER, user) << "records are made once and never replaced";

    // A new user is a guest.
    EXPECT_EQ(Model::USER->LTYPE, u"U"_s);
    // A null QString compares equal to an empty one, so the comparison on the next line would pass
    // for both; this check is what tells "empty" from "no text".
    EXPECT_FALSE(Model::USER->U_ID.isNull());
    EXPECT_EQ(Model::USER->U_ID, u""_s);
    EXPECT_EQ(Model::USER->UP2_AC, 0);
    EXPECT_EQ(Model::USER->START_PAY, 1u);
    EXPECT_EQ(Model::USER->CAM_TIME, -1);
    EXPECT_EQ(Model::USER->CAM_CONFORM.size(), 58);
    for (const QString& text : Model::USER->CAM_CONFORM)
        ASSERT_TRUE(!text.isNull() && text.isEmpty());

    // The show tables were filled from the configuration's inclusive bounds.
    EXPECT_EQ(Model::USER->CAM_SHOW.length(), 51);
    EXPECT_EQ(Model::USER->MIC_SHOW.length(), 51);
    EXPECT_EQ(Model::USER->VIDEO_SHOW.length(), 5);
    EXPECT_EQ(Model::USER->AUDIO_SHOW.length(), 5);
    // With an inclusive bound the length is one more than the last index: PAY_SHOW_MAX is 25, and
    // indexes 0 to 25 make 26 slots.
    EXPECT_EQ(Model::USER->PAY_SHOW.length(), 26);
    EXPECT_EQ(Model::USER->PAY_SHOW3.length(), 4);
    // Asserted rather than expected, because the loop below reads indexes 0 to 25 of both arrays.
    ASSERT_EQ(Model::IN_NS.length(), 26);
    ASSERT_EQ(Model::IN_NS_MIC.length(), 26);
    for (int i = 0; i < 26; ++i)
        ASSERT_TRUE(Model::IN_NS.at(i).isNull() && Model::IN_NS_MIC.at(i).isNull()) << i;

    EXPECT_EQ(Model::APP->SETUP_VIDEO_BANDWIDTH, 327680u);
    EXPECT_EQ(Model::APP->PAY_SHOW_MAX, 25u);
    EXPECT_EQ(Model::APP->PHP_URL, u""_s) << "no request is sent until start-up writes it";
    EXPECT_EQ(Model::APP->DEFAULT_LANG, u"zh_TW"_s);
    EXPECT_TRUE(Model::APP->RULE_URL.endsWith(u"/APK/rule.phtml"_s));
    EXPECT_TRUE(Model::APP->DOC_URL.endsWith(u"/APK/app.phtml"_s));

    EXPECT_EQ(Model::FMS->PORT_LIST,
              QStringList({u"1935"_s, u"80"_s, u"81"_s, u"443"_s, u"554"_s, u"1626"_s, u"5500"_s,
                           u"7070"_s, u"8000"_s, u"8080"_s}));
    EXPECT_EQ(Model::FMS->PORT_NU, 1u);
    EXPECT_EQ(Model::FMS->PORT_TYPE, QStringList({u"rtmp"_s, u"rtmp"_s}));
    EXPECT_EQ(Model::FMS->LOAD_CHK, -999);
    EXPECT_EQ(Model::FMS->RTIME_TMP, 8000u);
    EXPECT_EQ(Model::FMS->VIEW, 1);
    EXPECT_FALSE(Model::FMS->FCS_IP.isEmpty());
    EXPECT_EQ(Model::FMS->audioTransform.volume, 1);

    EXPECT_TRUE(Model::ROOM->AID.isNull());
    EXPECT_EQ(Model::ROOM->TITLE, u"視訊聊天室"_s);
    EXPECT_EQ(Model::A_DATA->A_PH_DATA.length(), 0);
    // The length alone does not say that the value is an array; a profile made from an object
    // without this member holds null here instead.
    EXPECT_TRUE(Model::A_DATA->A_PH_DATA.isArray());
}

// Reads the last index of each table (4, 25, 3 and 50), which also shows that the filling reached
// its inclusive bound.
TEST(Records, ShowSlotsStartEmptyWithTheirTablesOwnFields) {
    Model::getModel();
    const auto video = slotAt(Model::USER->VIDEO_SHOW, 4);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->STAT, u"-9"_s);
    EXPECT_EQ(video->VIEW, u"1"_s);
    EXPECT_EQ(video->NAME, u""_s);
    EXPECT_EQ(video->TYPE_PAY, u""_s);
    // The two pay tables give their slots TYPE_PAY "1", while the video and camera slots keep the
    // empty text.
    EXPECT_EQ(slotAt(Model::USER->PAY_SHOW, 25)->TYPE_PAY, u"1"_s);
    EXPECT_EQ(slotAt(Model::USER->PAY_SHOW3, 3)->TYPE_PAY, u"1"_s);
    EXPECT_EQ(slotAt(Model::USER->PAY_SHOW3, 3)->NU, 0);
    EXPECT_EQ(slotAt(Model::USER->CAM_SHOW, 50)->TYPE_PAY, u""_s);
    EXPECT_EQ(slotAt(Model::USER->CAM_SHOW, 50)->SEC1, 0);
}

// Works on the shared user record: widens VIDEO_SHOW from 5 to 7 entries, marks the last one, and
// checks that a second MY_CLASS writes indexes 0 to 4 and no further.
TEST(Records, ASecondLabelsObjectRefillsTheTablesAndLeavesHigherIndexesAlone) {
    Model::getModel();
    // Holding the old slot keeps it alive, so a new slot cannot get the same address and the
    // pointer comparison below is reliable.
    const auto before = slotAt(Model::USER->VIDEO_SHOW, 0);
    const Value sentinel(u"kept"_s);
    model::UserModel& user = *Model::USER;
    // Grows the storage directly, so index 5 is a default-made Value, which reads as undefined,
    // and index 6 can take the sentinel.
    user.VIDEO_SHOW.arrayData()->dense.resize(7);
    user.VIDEO_SHOW.arrayData()->dense[6] = sentinel;

    // Made only for its constructor's effect, which is to fill the tables of Model::USER again.
    model::MY_CLASS again(nullptr, nullptr, Value::null());

    EXPECT_NE(slotAt(user.VIDEO_SHOW, 0), before) << "a new slot at every index";
    EXPECT_EQ(slotAt(user.VIDEO_SHOW, 0)->STAT, u"-9"_s);
    EXPECT_TRUE(user.VIDEO_SHOW.at(5).isUndefined());
    EXPECT_EQ(user.VIDEO_SHOW.at(6).string(), u"kept"_s);
    // Cuts the shared table back to its 5 slots, as other tests expect. The checks above are
    // EXPECTs, so a failed one does not skip this.
    user.VIDEO_SHOW.arrayData()->dense.resize(5);
}

// The object holds members that should be copied and, on purpose, two that should not,
// CLOCK_TIME_SHOW and FILTER.
TEST(Records, UserFromAnObjectCopiesSameNamedFieldsWithTheirTypes) {
    const model::UserModel user(objectWith({{u"NAME"_s, u"Mei"_s},
                                            {u"START_PAY"_s, u"7"_s},
                                            {u"CLOCK_TIME_SHOW"_s, u"12:00"_s},
                                            {u"FILTER"_s, Value::array({u"x"_s})},
                                            {u"VIDEO_SHOW"_s, Value::array({Value(1)})}}));
    EXPECT_EQ(user.NAME, u"Mei"_s);
    EXPECT_EQ(user.toString(), u"Mei"_s);
    EXPECT_TRUE(user.NICKNAME.isNull()) << "a missing text is no text, not the empty one";
    EXPECT_TRUE(user.LTYPE.isNull());
    // NaN is unequal even to itself, so only isnan can check it. The unsigned FMS_NU below has no
    // NaN to hold and becomes 0.
    EXPECT_TRUE(std::isnan(user.UP2_AC)) << "a missing double is NaN";
    EXPECT_EQ(user.FMS_NU, 0u);
    EXPECT_EQ(user.START_PAY, 7u);
    EXPECT_TRUE(user.CAM_SHOW.isNull()) << "a missing array is null";
    EXPECT_EQ(user.VIDEO_SHOW.length(), 1);
    // Not copied: the show clocks, START_TIME, VIDEO_STAT, CAM_CONFORM and FILTER.
    EXPECT_EQ(user.CLOCK_TIME_SHOW, u"00:00"_s);
    // This member is not in the object at all, yet it keeps its default "1" where a copied field
    // would have become null.
    EXPECT_EQ(user.VIDEO_STAT, u"1"_s);
    EXPECT_EQ(user.START_TIME, u""_s);
    EXPECT_EQ(user.CAM_CONFORM.size(), 58);
    EXPECT_TRUE(user.FILTER.isEmpty());
}

// A host id from the services stays one segment of the photo's path, whatever it holds.
TEST(Records, PhotoAddressKeepsTheHostIdOneSegment) {
    const QString base = u"http://photos.test"_s;
    EXPECT_EQ(model::hostPhotoAddress(base, u"h0"_s, u"1.jpg"_s),
              u"http://photos.test/A_PH/h0/1.jpg"_s);
    // Left as they are, "/" would start another segment, "?" a query and "#" a fragment; encoded
    // as %2F, %3F and %23 they stay part of the id.
    EXPECT_EQ(model::hostPhotoAddress(base, u"h/2?x#y"_s, u"1.jpg"_s),
              u"http://photos.test/A_PH/h%2F2%3Fx%23y/1.jpg"_s);
    // Dot segments climb out of the folder however they are written: no photo at all.
    for (const QString& id : {u"."_s, u".."_s}) {
        EXPECT_TRUE(model::hostPhotoAddress(base, id, u"1.jpg"_s).isNull()) << id.toStdString();
    }
    // Only one dot or two have a special meaning in a path, so three dots are an ordinary name and
    // pass unchanged.
    EXPECT_EQ(model::hostPhotoAddress(base, u"..."_s, u"1.jpg"_s),
              u"http://photos.test/A_PH/.../1.jpg"_s);
    // What percent-encoding keeps as it is, and what it does not.
    EXPECT_EQ(model::hostPhotoAddress(base, u"Az09-._~"_s, u"1.jpg"_s),
              u"http://photos.test/A_PH/Az09-._~/1.jpg"_s);
    // Text is encoded byte by byte from its UTF-8 form: the one Chinese character becomes three
    // escapes, the space %20, and the percent sign itself %25.
    EXPECT_EQ(model::hostPhotoAddress(base, u"主 1%"_s, u"1.jpg"_s),
              u"http://photos.test/A_PH/%E4%B8%BB%201%25/1.jpg"_s);
}

TEST(Records, NewHostRowHasNullKeysAndFixedTexts) {
    const model::RoomModel room;
    for (const QString* text :
         {&room.AID, &room.MID, &room.R4, &room.R5, &room.R6, &room.R7, &room.SORT})
        EXPECT_TRUE(text->isNull());
    EXPECT_EQ(room.R3, u"0"_s);
    EXPECT_EQ(room.AR4, u""_s);
    EXPECT_FALSE(room.AR4.isNull());
    EXPECT_EQ(room.TITLE, u"視訊聊天室"_s);
    EXPECT_EQ(room.LTYPE, u"AA"_s);
    EXPECT_EQ(room.LDATE, 0);
    EXPECT_TRUE(room.ICON.isNull());
}

// R3, LDATE and AR4 are given values here only to show that they are ignored: "5", 99 and "x"
// leave the defaults "0", 0 and "" in place.
TEST(Records, HostRowFromAnObjectSkipsListFieldsAndConvertsNumbers) {
    const model::RoomModel room(objectWith({{u"AID"_s, Value(12)},
                                            {u"R3"_s, u"5"_s},
                                            {u"LDATE"_s, Value(99)},
                                            {u"AR4"_s, u"x"_s},
                                            {u"PAY5"_s, u"4"_s},
                                            {u"PAY6"_s, Value(-1)},
                                            {u"NAME"_s, Value::null()}}));
    EXPECT_EQ(room.AID, u"12"_s);
    EXPECT_EQ(room.R3, u"0"_s);
    EXPECT_EQ(room.LDATE, 0);
    EXPECT_EQ(room.AR4, u""_s);
    EXPECT_EQ(room.PAY5, 4u);
    // -1 wraps modulo 2^32, giving 4294967296 - 1 = 4294967295.
    EXPECT_EQ(room.PAY6, 4294967295u) << "to an unsigned integer, wrapping";
    EXPECT_EQ(room.PAY7, 0u);
    // A null member becomes a null text, not the word "null".
    EXPECT_TRUE(room.NAME.isNull());
    // The default title of a new row does not survive: a copied field takes what the object says,
    // even when it says nothing.
    EXPECT_TRUE(room.TITLE.isNull()) << "a missing text is copied as no text";
}

TEST(Records, OtherRecordsFromAnObject) {
    const model::SayModel line(objectWith({{u"SAY"_s, u"hi"_s}, {u"COLOR"_s, u"FF0000"_s}}));
    EXPECT_EQ(line.SAY, u"hi"_s);
    EXPECT_EQ(line.COLOR, u"FF0000"_s);
    EXPECT_TRUE(line.MID.isNull());
    // A line made without an object starts with an empty MID, whereas the one above, made from an
    // object lacking it, has a null one.
    EXPECT_EQ(model::SayModel().MID, u""_s);

    const Value photos = Value::array({u"a.jpg"_s});
    const model::AModel profile(objectWith({{u"NAME"_s, u"Lin"_s}, {u"A_PH_DATA"_s, photos}}));
    EXPECT_EQ(profile.toString(), u"Lin"_s);
    // The same array is shared, not copied, so a change made to its elements through one holder is
    // seen by the other.
    EXPECT_EQ(profile.A_PH_DATA.identity(), photos.identity());
    EXPECT_TRUE(model::AModel(Value::object()).A_PH_DATA.isNull());

    const model::A_GIFTModel gift(objectWith({{u"TYPE_PAY"_s, Value(100)}}));
    EXPECT_EQ(gift.TYPE_PAY, u"100"_s);
    EXPECT_TRUE(gift.SDATE.isNull());

    const model::PUBLISH_MODEL slot(objectWith({{u"NU"_s, u"3"_s}, {u"STAT"_s, u"-9"_s}}));
    EXPECT_EQ(slot.NU, 3);
    EXPECT_EQ(slot.STAT, u"-9"_s);
    // A slot made by the tables starts with SEC1 at 0; one made from an object without that member
    // has NaN.
    EXPECT_TRUE(std::isnan(slot.SEC1));

    const model::MENUModel row;
    EXPECT_FALSE(row.ID.isNull());
    EXPECT_EQ(row.EVENT, u""_s);
}

// A Value carries the record by shared pointer, and sortFieldValue reads a field of it by name, as
// text or number according to the field.
TEST(Records, RecordsTravelInAValue) {
    auto room = std::make_shared<model::RoomModel>();
    const Value carried(room);
    EXPECT_EQ(carried.host<model::RoomModel>(), room);
    EXPECT_EQ(model::sortFieldValue(room, u"TITLE"_s).string(), u"視訊聊天室"_s);
    EXPECT_EQ(model::sortFieldValue(room, u"PAY5"_s).number(), 0);
    EXPECT_TRUE(model::sortFieldValue(room, u"R4"_s).isNull());
    // An unknown name gives null just as a null text does, so a caller cannot tell the two apart
    // by the result.
    EXPECT_TRUE(model::sortFieldValue(room, u"NO_SUCH_FIELD"_s).isNull());
}

} // namespace
