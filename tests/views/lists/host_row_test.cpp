// The host row: texts and colours for a table of hosts, what a reused row shows, and the photo
// through the shared cache against a photo server on loopback (a good picture, a 404, a slow
// answer).
#include "comps/HListItemRenderer.h"

#include "model/Model.h"
#include "model/RoomModel.h"
#include "runtime/deferred_calls.h"
#include "ui/graphics/rect.h"
#include "ui/layout/group.h"
#include "ui/media/content_cache.h"
#include "ui/media/image.h"
#include "ui/text/label.h"

#include "tests/support/qt_printers.h"
#include "tests/views/photo_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace host_list_test {
namespace {

using namespace Qt::StringLiterals;
using comps::HListItemRenderer;
using model::Model;
using model::RoomModel;
using runtime::Value;

// Pumps the event loop until done() holds or timeoutMs has passed, and reports which by asking
// done() one last time. The predicate therefore runs many times and must be free of side effects.
// Callers wrap the call in ASSERT_TRUE so that a timeout ends the test there.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    // WaitForMoreEvents blocks until some event arrives. The repeating 5 ms timer guarantees one,
    // so the elapsed time is still checked when nothing else happens; without it a quiet loop
    // could hang past the timeout.
    QTimer wake;
    wake.start(5);
    while (!done() && elapsed.elapsed() < timeoutMs) {
        // Deferred calls run before the wait below, so work queued by the test body or by the last
        // batch of events is not held up by a blocking turn.
        runtime::runPendingCalls();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return done();
}

// Builds a host with fixed name, number and prices; the arguments are the fields that the texts
// and colours depend on. PAY6 and PAY7 differ (20 and 30) so that swapped prices would show. The
// defaults give no rating ("--") and no microphone mark.
std::shared_ptr<RoomModel> room(const QString& r4, quint32 pay5, const QString& ar4 = u""_s,
                                const QString& r3 = u"0"_s) {
    auto host = std::make_shared<RoomModel>();
    host->AID = u"10234"_s;
    host->NAME = u"小美"_s;
    host->R4 = r4;
    host->PAY5 = pay5;
    host->PAY6 = 20;
    host->PAY7 = 30;
    host->AR4 = ar4;
    host->R3 = r3;
    return host;
}

// An unset colour comes back as nullopt, which compares unequal to any expected number and so
// fails the check instead of passing as black.
std::optional<quint32> colourOf(const ui::Component* c) {
    return c->styleColor(u"color"_s);
}

// std::get throws if the fill is not a plain colour, so a change of fill kind makes the test fail
// rather than read a wrong value.
const ui::SolidColor& statusFill(const HListItemRenderer& row) {
    return std::get<ui::SolidColor>(row.LSTAT_COLOR->shape().fill);
}

class HostRow : public ::testing::Test {
protected:
    void SetUp() override {
        Model::getModel();
        Model::SYS_LANG = u"zh-TW"_s;
    }
    // SYS_LANG is static and outlives the fixture, so a test that switches language must not leave
    // it switched for the next one.
    void TearDown() override { Model::SYS_LANG = u"zh-TW"_s; }
};

TEST_F(HostRow, TextsAndColoursFollowStatusShowKindRatingAndMicrophone) {
    struct Case {
        std::shared_ptr<RoomModel> host;
        QString state;
        quint32 stateColour;
        // nullopt expects a fill with alpha 0; its colour is then left unchecked, as a row may
        // keep an undrawn colour.
        std::optional<quint32> box; // drawn status background, or none
        QString price1;
        QString price2;
        quint32 priceColour;
        QString rating;
        quint32 ratingColour;
        QString microphone;
    };
    const QString many = u"一對多: 20 點/分"_s;
    const QString one = u"一對一: 30 點/分"_s;
    // R4 picks the branch: "1" takes its text from PAY5, "2" and "3" have fixed busy texts, and
    // anything else, null included, reads as offline. PAY5 also blanks a price whatever the
    // status: 2 drops the one-to-many price, even for the offline host with R4 "4", and 4 drops
    // the one-to-one price.
    const Case cases[] = {
        {room(u"1"_s, 0, u"0"_s, u"1"_s), u"免費聊天"_s, 0x99004E, std::nullopt, many, one,
         0x666666, u"普"_s, 0x449900, u"麥"_s},
        {room(u"1"_s, 1, u"1"_s), u"免費聊天"_s, 0x99004E, std::nullopt, many, one, 0x666666,
         u"限"_s, 0xCC0000, u""_s},
        {room(u"1"_s, 2, u"2"_s), u"一對一"_s, 0x4E9900, std::nullopt, u""_s, one, 0x666666,
         u"輔"_s, 0xDD6600, u""_s},
        {room(u"1"_s, 3, u""_s), u"免費視訊"_s, 0x004E99, std::nullopt, many, one, 0x666666,
         u"--"_s, 0x777777, u""_s},
        {room(u"1"_s, 4, u"3"_s), u"一對多"_s, 0x004E99, std::nullopt, many, u""_s, 0x666666,
         u"--"_s, 0x777777, u""_s},
        {room(u"1"_s, 5), u"空閒中"_s, 0x000000, std::nullopt, many, one, 0x666666, u"--"_s,
         0x777777, u""_s},
        {room(u"2"_s, 1, u"0"_s), u"一對多聊天中"_s, 0xFFFFFF, 0xD934B4, many, one, 0xFFFFFF,
         u"普"_s, 0x449900, u""_s},
        {room(u"3"_s, 6, u""_s, u"1"_s), u"一對一忙線中"_s, 0xFFFFFF, 0xFF0000, many, one, 0xFFFFFF,
         u"--"_s, 0x777777, u"麥"_s},
        {room(QString(), 1), u"不在線上"_s, 0xFFFFFF, 0xAAAAAA, many, one, 0xAAAAAA, u"--"_s,
         0x777777, u""_s},
        {room(u"0"_s, 1), u"不在線上"_s, 0xFFFFFF, 0xAAAAAA, many, one, 0xAAAAAA, u"--"_s, 0x777777,
         u""_s},
        {room(u"4"_s, 2), u"不在線上"_s, 0xFFFFFF, 0xAAAAAA, u""_s, one, 0xAAAAAA, u"--"_s,
         0x777777, u""_s},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        // A fresh row for each case, because an unknown rating leaves the earlier colour in place
        // and would make the results depend on the table's order.
        HListItemRenderer row;
        row.setData(Value(c.host));
        EXPECT_EQ(row.LSTAT->text(), c.state);
        EXPECT_EQ(colourOf(row.LSTAT), c.stateColour);
        EXPECT_EQ(statusFill(row).alpha, c.box ? 1.0 : 0.0);
        if (c.box) {
            EXPECT_EQ(statusFill(row).color, *c.box);
        }
        EXPECT_EQ(row.AC1->text(), c.price1);
        EXPECT_EQ(row.AC2->text(), c.price2);
        EXPECT_EQ(colourOf(row.AC1), c.priceColour);
        EXPECT_EQ(colourOf(row.AC2), c.priceColour);
        EXPECT_EQ(row.AR4->text(), c.rating);
        EXPECT_EQ(colourOf(row.AR4), c.ratingColour);
        EXPECT_EQ(row.R3->text(), c.microphone);
        EXPECT_EQ(colourOf(row.R3), 0xFF00FFu);
        EXPECT_EQ(row.L1->text(), u"小美"_s);
        EXPECT_EQ(row.L2->text(), u"10234"_s);
    }

    // Missing fields: empty name and number, prices of 0.
    HListItemRenderer bare;
    // Only R4 is set; the other fields stay at the record's own defaults, and the price text must
    // still be written in full with a 0.
    auto blank = std::make_shared<RoomModel>();
    blank->R4 = u"1"_s;
    bare.setData(Value(blank));
    EXPECT_EQ(bare.L2->text(), u""_s);
    EXPECT_EQ(bare.AC1->text(), u"一對多: 0 點/分"_s);
}

TEST_F(HostRow, StateTextsAreTakenInTheLanguageOfTheMoment) {
    HListItemRenderer row;
    Model::SYS_LANG = u"zh-CN"_s;
    row.setData(Value(room(QString(), 1)));
    EXPECT_EQ(row.LSTAT->text(), u"不在在线"_s);
    // Switching the language alone does not touch a filled row. The text is chosen inside setData,
    // so the next call picks it up, and "en" then gets the traditional Chinese wording.
    Model::SYS_LANG = u"en"_s;
    EXPECT_EQ(row.LSTAT->text(), u"不在在线"_s);
    row.setData(Value(room(u"2"_s, 1)));
    EXPECT_EQ(row.LSTAT->text(), u"一對多聊天中"_s);
}

TEST_F(HostRow, ReusedRowShowsNothingOfThePreviousHost) {
    HListItemRenderer row;
    // A busy host with rating "1" and a microphone, so that background, white prices, red rating
    // and microphone mark all have something to leave behind.
    row.setData(Value(room(u"2"_s, 1, u"1"_s, u"1"_s)));
    ASSERT_EQ(statusFill(row).alpha, 1.0);

    auto next = room(u"1"_s, 2, u""_s, u"0"_s);
    next->NAME = u"Next"_s;
    row.setData(Value(next));
    // Not drawn: the busy host's background is gone although its colour is kept.
    EXPECT_EQ(statusFill(row).alpha, 0.0);
    EXPECT_EQ(row.LSTAT->text(), u"一對一"_s);
    EXPECT_EQ(colourOf(row.AC2), 0x666666u);
    EXPECT_EQ(row.R3->text(), u""_s);
    EXPECT_EQ(row.L1->text(), u"Next"_s);
    // An unknown rating only sets "--", leaving the last rating's colour.
    EXPECT_EQ(row.AR4->text(), u"--"_s);
    // 0xCC0000 comes from the first host's rating "1". A row that never had a rating shows
    // 0x777777 for the same "--", as the table test expects.
    EXPECT_EQ(colourOf(row.AR4), 0xCC0000u);

    // No record changes nothing.
    row.setData(Value::null());
    EXPECT_EQ(row.L1->text(), u"Next"_s);
}

TEST_F(HostRow, RowIsFiftyOneHighWithNameAndNumberStyles) {
    HListItemRenderer row;
    row.setWidth(320);
    row.setData(Value(room(u"1"_s, 1)));
    row.show();
    // Forces the layout to run now; the heights below are read without pumping events.
    row.validateNow();
    EXPECT_EQ(row.height(), 51);
    EXPECT_EQ(row.HG->height(), 50);
    EXPECT_EQ(row.EXLIST_TOP2->height(), 25);
    EXPECT_EQ(row.EXLIST_TOP3->height(), 25);
    // The number's own colour and size win over its style class; the class gives its padding.
    EXPECT_EQ(colourOf(row.L2), 0x455A8Fu);
    EXPECT_EQ(row.L2->styleNumber(u"fontSize"_s), 13);
    EXPECT_EQ(row.L2->styleNumber(u"paddingBottom"_s), 3);
    EXPECT_EQ(row.L1->styleNumber(u"paddingTop"_s), 10);
}

// Adds the photo server. The image cache is shared by all rows and outlives each test, so every
// test uses photo ids of its own; a reused id could be answered from the cache and upset the hit
// counts.
class HostRowPhoto : public HostRow {
protected:
    void SetUp() override {
        HostRow::SetUp();
        ASSERT_TRUE(photos.listen());
    }
    void TearDown() override {
        // Lets go of any answer still held back, for instance when a test stops at a failed
        // assertion before its own release().
        photos.release();
        HostRow::TearDown();
    }

    std::shared_ptr<RoomModel> withPhoto(const QString& id) {
        auto host = room(u"1"_s, 1);
        host->AID = id;
        // Must stay the server's base plus what path() returns, since hits are looked up by that
        // path.
        host->PHOTO = photos.base() + u"/A_PH/"_s + id + u"/1-135x135.jpg"_s;
        return host;
    }
    static QString path(const QString& id) { return u"/A_PH/"_s + id + u"/1-135x135.jpg"_s; }

    PhotoServer photos;
};

TEST_F(HostRowPhoto, OneAddressIsFetchedOnceForEveryRow) {
    EXPECT_EQ(HListItemRenderer::sharedImageCache()->maxCacheEntries(), 300);
    HListItemRenderer first;
    HListItemRenderer second;
    first.setData(Value(withPhoto(u"good1"_s)));
    // Set before any event is processed, so the second row asks while the first request is still
    // open. The single hit below shows that both rows share it.
    second.setData(Value(withPhoto(u"good1"_s)));
    ASSERT_TRUE(waitUntil([&] {
        return first.IMG->showing() == ui::Image::Showing::Picture &&
               second.IMG->showing() == ui::Image::Showing::Picture;
    }));
    EXPECT_EQ(photos.hits(path(u"good1"_s)), 1);
    EXPECT_EQ(first.iconField, photos.base() + path(u"good1"_s));

    // A row made later shows the cached picture at once.
    HListItemRenderer third;
    third.setData(Value(withPhoto(u"good1"_s)));
    // Checked without waiting: a cached picture has to be in place by the time setData returns.
    EXPECT_EQ(third.IMG->showing(), ui::Image::Showing::Picture);
    EXPECT_EQ(photos.hits(path(u"good1"_s)), 1);
}

// A small file may hold a huge picture: host photos are decoded at the size the row shows them,
// and the shared cache counts what it keeps in decoded bytes as well as in pictures.
TEST_F(HostRowPhoto, LargePicturesAreDecodedAtTheShownSize) {
    ui::ContentCache* cache = HListItemRenderer::sharedImageCache();
    EXPECT_EQ(cache->maxCacheBytes(), HListItemRenderer::kPhotoCacheBytes);
    EXPECT_LT(PhotoServer::hugePicture().size(), 1024 * 1024);
    // Earlier tests may have left pictures in the shared cache, so only the growth from here is
    // measured.
    const qint64 before = cache->bytes();
    std::vector<std::unique_ptr<HListItemRenderer>> rows;
    for (const QString& id : {u"huge1"_s, u"huge2"_s, u"huge3"_s}) {
        rows.push_back(std::make_unique<HListItemRenderer>());
        rows.back()->setData(Value(withPhoto(id)));
    }
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(rows.begin(), rows.end(), [](const auto& row) {
            return row->IMG->showing() == ui::Image::Showing::Picture;
        });
    }));
    const QSize shown(HListItemRenderer::kPhotoSide, HListItemRenderer::kPhotoSide);
    for (const auto& row : rows)
        EXPECT_EQ(row->IMG->picture().size(), shown * rows.front()->devicePixelRatio());
    // Three pictures at 4 bytes a pixel. The device pixel ratio counts once for each side, so a
    // ratio of 2 allows four times the bytes of a ratio of 1.
    EXPECT_LE(cache->bytes() - before, 3 * 4 * shown.width() * shown.height() *
                                           rows.front()->devicePixelRatio() *
                                           rows.front()->devicePixelRatio());
}

TEST_F(HostRowPhoto, ReusedRowShowsThePlaceholderWhileTheNextPhotoLoads) {
    HListItemRenderer row;
    row.setData(Value(withPhoto(u"good2"_s)));
    ASSERT_TRUE(waitUntil([&] { return row.IMG->showing() == ui::Image::Showing::Picture; }));

    row.setData(Value(withPhoto(u"slow1"_s)));
    // No events have run since setData, so the call itself must drop the old picture, not the
    // arrival of the new one.
    EXPECT_EQ(row.IMG->showing(), ui::Image::Showing::Placeholder);
    EXPECT_TRUE(row.IMG->picture().isNull());
    // The request must have reached the server before the address is set again; otherwise the
    // final count of 1 would not show that the repeat fetched nothing.
    ASSERT_TRUE(waitUntil([&] { return photos.hits(path(u"slow1"_s)) == 1; }));

    // The same address again keeps what the row shows and fetches nothing.
    row.setData(Value(withPhoto(u"slow1"_s)));
    EXPECT_TRUE(row.IMG->isLoading());
    photos.release();
    ASSERT_TRUE(waitUntil([&] { return row.IMG->showing() == ui::Image::Showing::Picture; }));
    row.setData(Value(withPhoto(u"slow1"_s)));
    EXPECT_EQ(row.IMG->showing(), ui::Image::Showing::Picture);
    EXPECT_FALSE(row.IMG->isLoading());
    EXPECT_EQ(photos.hits(path(u"slow1"_s)), 1);
}

TEST_F(HostRowPhoto, AFailedPhotoShowsThePlaceholderAndNoAddressNothing) {
    HListItemRenderer row;
    row.setData(Value(withPhoto(u"missing1"_s)));
    // Waits for the end of loading rather than for a picture, which a 404 never brings.
    ASSERT_TRUE(waitUntil([&] { return !row.IMG->isLoading(); }));
    EXPECT_EQ(row.IMG->showing(), ui::Image::Showing::LocalPicture);
    EXPECT_TRUE(row.iconPlaceholder == ui::ImageSource::bitmap(u"assets/default_icon.png"_s));
    EXPECT_EQ(photos.hits(path(u"missing1"_s)), 1);

    // The id belongs to a photo the server could be asked for, so zero hits shows that the empty
    // PHOTO alone decides, not the AID.
    auto none = withPhoto(u"good3"_s);
    none->PHOTO = u""_s;
    row.setData(Value(none));
    EXPECT_EQ(row.IMG->showing(), ui::Image::Showing::Nothing);
    EXPECT_EQ(row.IMG->sourceUrl(), u""_s);
    EXPECT_EQ(photos.hits(path(u"good3"_s)), 0);
}

} // namespace
} // namespace host_list_test
