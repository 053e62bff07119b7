// Publishing the viewer's camera and microphone into the room, against the devservice media
// server with the test devices: who may publish and in which order the checks fall, what the
// streams' status does to the running flags, the stop rules, and streams that are replaced.
#include "chat/FMS_CAMERA.h"
#include "devservice/live_streams.h"
#include "runtime/media/camera.h"
#include "runtime/media/capture_devices.h"
#include "runtime/media/microphone.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"

#include "tests/chat/room_fixture.h"
#include "tests/support/rtmp_watch.h"

namespace room_test {
namespace {

using runtime::CaptureDevices;
using runtime::NetStatusEvent;
using runtime::NetStream;
using runtime::TestDeviceSettings;
namespace status = runtime::status;

// The name the viewer publishes under. The microphone uses the same name with "_MIC" added, the
// pattern the host's picture and sound streams follow too.
const QString kPublishName = u"v77"_s;
const QString kMicName = u"v77_MIC"_s;

// The app record and the capture devices are shared by the whole process, so each test starts with
// fresh ones and puts them back afterwards.
class PublishTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        // Copied before the next line overwrites it with an empty model. SERVER_CAMERA has to be
        // set after that line, or the new model would wipe it.
        m_app = *Model::APP;
        *Model::APP = model::AppModel();
        CaptureDevices::instance().useTestDevices(TestDeviceSettings{});
        Model::APP->SERVER_CAMERA = std::make_shared<chat::FMS_CAMERA>();
    }
    void TearDown() override {
        // The room is taken down first, while the record and devices it worked with are still in
        // place; only then does the saved record come back.
        RoomTest::TearDown();
        *Model::APP = m_app;
        CaptureDevices::instance().useTestDevices(TestDeviceSettings{});
    }

    // In the room, in a one-to-one show, both switches on; the devices not prepared yet.
    void enterOneToOne() {
        ASSERT_TRUE(enter());
        // Switched on after entering, and the journal is cleared next, so the entries a test sees
        // come from its own calls.
        fms->publishes = true;
        journal.clear();
        oneToOne();
    }
    static void oneToOne() {
        Model::FMS->AVSHOW1 = kPublishName;
        // Both views have to be 3. A member with 3 in a room with 2 is refused, as a row of the
        // permission test shows.
        Model::USER->VIEW = 3;
        Model::FMS->VIEW = 3;
        Model::USER->CAM_PUBLISH = u"1"_s;
        Model::USER->MIC_PUBLISH = u"1"_s;
    }
    bool published(const QString& name) { return server.streams().isPublished(name); }
    bool waitPublished(const QString& name) {
        return QTest::qWaitFor([&] { return published(name); }, 10000);
    }
    // Drops what a row published, as if nothing had been.
    static void forgetPublishing() {
        // Works on the fields directly rather than through the stop methods, so it leaves nothing
        // in the journal and does not depend on the rules being tested.
        auto& record = *Model::FMS;
        for (auto* field : {&record.SERVER_NS, &record.SERVER_NS_MIC})
            if (*field) {
                (*field)->close();
                field->reset();
            }
        record.SERVER_STAT_CAM = record.SERVER_STAT_MIC = 0;
        Model::APP->SERVER_CAM.reset();
        Model::APP->SERVER_MIC.reset();
        // Empty means the devices have not been prepared. Without this the next row would inherit
        // "1" and could not show whether it had prepared them itself.
        Model::USER->CAM = Model::USER->MIC = u""_s;
    }
    // Takes the code as a Value, not as text, so that a number or null can be sent as well. The
    // event is dispatched on the stream itself and so reaches the listener that publishing
    // attached, and the result can be checked at once.
    static void report(const std::shared_ptr<NetStream>& stream, const Value& code) {
        Value info = Value::object();
        info.set(u"code"_s, code);
        info.set(u"level"_s, u"status"_s);
        stream->dispatchEvent(std::make_shared<NetStatusEvent>(info));
    }

private:
    model::AppModel m_app;
};

TEST_F(PublishTest, SendsTheTestCameraAsSparkAndTheToneAsNellymoser) {
    enterOneToOne();
    fms->AV_PUBLISH();
    EXPECT_EQ(journal.entries, QStringList({u"owner.AV_PUBLISH"_s, u"owner.AV_PUBLISH_CAM"_s,
                                            u"owner.AV_PUBLISH_MIC"_s}));
    EXPECT_EQ(Model::USER->CAM, u"1"_s) << "the devices were prepared on the way";
    EXPECT_EQ(Model::FMS->SERVER_STAT_CAM, 1) << "the camera counts as running at once";
    EXPECT_EQ(Model::FMS->SERVER_STAT_MIC, 0) << "the microphone only once the server says so";
    EXPECT_TRUE(Model::APP->SERVER_CAM->capturing());
    EXPECT_TRUE(Model::APP->SERVER_MIC->capturing());

    // The camera is published first on the same connection, so once the microphone's start is in,
    // both names are expected on the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model::FMS->SERVER_STAT_MIC == 1; }, 10000));
    ASSERT_TRUE(published(kPublishName) && published(kMicName));
    auto arrived = [&](const QString& name) { return server.streams().received(name); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !arrived(kPublishName).isEmpty() && arrived(kMicName).size() >= 5; }, 15000));
    const auto video = arrived(kPublishName);
    // The first byte of an FLV video tag holds two halves: in 0x12 the 1 marks a key frame and the
    // 2 is Sorenson Spark. A decoder cannot begin with anything but a key frame.
    EXPECT_EQ(quint8(video[0].payload[0]), 0x12) << "a Sorenson Spark key frame first";
    for (const auto& frame : arrived(kMicName))
        EXPECT_EQ(quint8(frame.payload[0]), 0x52) << "Nellymoser 8 kHz mono";

    // Publishing again while both run changes nothing.
    const auto camStream = Model::FMS->SERVER_NS;
    // With both flags at 1 AV_PUBLISH stops before either half, so the journal holds its own entry
    // alone and the stream object stays the same.
    journal.clear();
    fms->AV_PUBLISH();
    EXPECT_EQ(journal.entries, QStringList{u"owner.AV_PUBLISH"_s});
    EXPECT_EQ(Model::FMS->SERVER_NS, camStream);
}

TEST_F(PublishTest, TheCameraSwitchPublishesTheOtherCamera) {
    // Two cameras, so that there is another one to switch to.
    CaptureDevices::instance().useTestDevices(TestDeviceSettings{2, 1, false});
    enterOneToOne();
    fms->AV_PUBLISH();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model::FMS->SERVER_STAT_MIC == 1; }, 10000));
    const auto first = Model::APP->SERVER_CAM;
    ASSERT_TRUE(first->capturing());

    journal.clear();
    // The record holds the camera object under a more general type, so it is cast back to reach
    // the switch.
    std::dynamic_pointer_cast<chat::FMS_CAMERA>(Model::APP->SERVER_CAMERA)->SET_SERVER_CAM_NU();
    // Fatal, because the next lines index into the list. Only the first three entries are fixed:
    // the notice, then the stop, then the new publish.
    ASSERT_GE(journal.entries.size(), 3);
    EXPECT_TRUE(journal.entries[0].startsWith(u"ACT_227=null"_s))
        << journal.entries[0].toStdString();
    EXPECT_EQ(journal.entries.mid(1, 2),
              QStringList({u"owner.STOP_PUBLISH"_s, u"owner.AV_PUBLISH"_s}));
    const auto second = Model::APP->SERVER_CAM;
    ASSERT_NE(second, first);
    EXPECT_FALSE(first->capturing()) << "the camera left behind stops";
    EXPECT_TRUE(second->capturing());
    // Counted after the switch: with 10 frames here the wait needs at least 13, so the name must
    // go on receiving from the second camera.
    const qsizetype before = server.streams().received(kPublishName).size();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server.streams().received(kPublishName).size() > before + 2; }, 10000));
    // STOP_PUBLISH ended the microphone too, so its flag has to come back by way of a new start
    // report.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Model::FMS->SERVER_STAT_MIC == 1; }, 10000));
}

TEST_F(PublishTest, ChecksWhoMayPublishInOrder) {
    enterOneToOne();
    const QString none; // a null text
    // camFlag shows how far a refused row got. Empty means it was stopped before the devices were
    // prepared, by a bad name or by both switches being off. "0" means preparing found no camera.
    // "1" means the devices were ready and the show or a single switch refused. The order is
    // therefore name, switches, devices, show.
    const struct {
        const char* row;
        QString ltype;
        double userView;
        // For a member both views must be 3. The host rows publish with 1 and 1 and with 0 and 2,
        // so a host is not held to that.
        double roomView;
        QString name;
        QString camSwitch;
        QString micSwitch;
        int cameras;
        bool camera;     // a camera stream made
        bool microphone; // a microphone stream made
        QString camFlag; // USER.CAM afterwards: "" when the devices were not prepared
    } rows[] = {
        {"member one-to-one", u"UU"_s, 3, 3, kPublishName, u"1"_s, u"1"_s, 1, true, true, u"1"_s},
        {"guest one-to-one", u"U"_s, 3, 3, kPublishName, u"1"_s, u"1"_s, 1, true, true, u"1"_s},
        {"host, free chat", u"A"_s, 1, 1, kPublishName, u"1"_s, u"1"_s, 1, true, true, u"1"_s},
        {"host AA", u"AA"_s, 0, 2, kPublishName, u"1"_s, u"1"_s, 1, true, true, u"1"_s},
        {"member one-to-many", u"UU"_s, 2, 2, kPublishName, u"1"_s, u"1"_s, 1, false, false,
         u"1"_s},
        {"member whose show is not the room's", u"UU"_s, 3, 2, kPublishName, u"1"_s, u"1"_s, 1,
         false, false, u"1"_s},
        {"name null", u"UU"_s, 3, 3, none, u"1"_s, u"1"_s, 1, false, false, u""_s},
        {"name empty", u"UU"_s, 3, 3, u""_s, u"1"_s, u"1"_s, 1, false, false, u""_s},
        {"name \"null\"", u"UU"_s, 3, 3, u"null"_s, u"1"_s, u"1"_s, 1, false, false, u""_s},
        {"name \"NULL\"", u"UU"_s, 3, 3, u"NULL"_s, u"1"_s, u"1"_s, 1, false, false, u""_s},
        {"name \"undefined\"", u"UU"_s, 3, 3, u"undefined"_s, u"1"_s, u"1"_s, 1, false, false,
         u""_s},
        {"camera switched off", u"UU"_s, 3, 3, kPublishName, u"0"_s, u"1"_s, 1, false, true,
         u"1"_s},
        {"microphone switched off", u"UU"_s, 3, 3, kPublishName, u"1"_s, u"0"_s, 1, true, false,
         u"1"_s},
        {"both switched off", u"UU"_s, 3, 3, kPublishName, u"0"_s, u"0"_s, 1, false, false, u""_s},
        {"no camera", u"UU"_s, 3, 3, kPublishName, u"1"_s, u"1"_s, 0, false, false, u"0"_s},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // Set for each row before publishing, since the number of cameras is read while the
        // devices are being prepared.
        CaptureDevices::instance().useTestDevices(TestDeviceSettings{r.cameras, 1, false});
        Model::USER->LTYPE = r.ltype;
        Model::USER->VIEW = r.userView;
        Model::FMS->VIEW = r.roomView;
        Model::FMS->AVSHOW1 = r.name;
        Model::USER->CAM_PUBLISH = r.camSwitch;
        Model::USER->MIC_PUBLISH = r.micSwitch;
        journal.clear();

        fms->AV_PUBLISH();

        EXPECT_EQ(bool(Model::FMS->SERVER_NS), r.camera);
        EXPECT_EQ(bool(Model::FMS->SERVER_NS_MIC), r.microphone);
        // Only the camera's flag can be checked here. It is set during the call, while the
        // microphone's still waits for the server.
        EXPECT_EQ(Model::FMS->SERVER_STAT_CAM, r.camera ? 1 : 0);
        EXPECT_EQ(Model::USER->CAM, r.camFlag);
        EXPECT_EQ(journal.keys(), QStringList()) << "publishing raises nothing";
        // A missing camera ends the preparation before the microphone's turn, which is why that
        // row makes no microphone stream although its switch is on.
        if (r.cameras == 0) {
            EXPECT_EQ(Model::USER->MIC, u""_s) << "the microphone is left unprepared";
        }
        // Waits for the name to appear before it is dropped. Otherwise the wait for its absence
        // below could succeed while the publish was still on its way.
        if (r.camera) {
            EXPECT_TRUE(waitPublished(kPublishName));
        }
        if (r.microphone) {
            EXPECT_TRUE(waitPublished(kMicName));
        }
        forgetPublishing();
        // The rows share their stream names. If the server still held one, the next row would be
        // answered with a bad name and its camera flag would fall.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !published(kPublishName) && !published(kMicName); }, 10000));
    }
}

TEST_F(PublishTest, StatusCodesSetTheRunningFlags) {
    enterOneToOne();
    fms->AV_PUBLISH();
    // Lets the real start reports arrive first; one coming in later would overwrite the flags set
    // by hand below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model::FMS->SERVER_STAT_MIC == 1; }, 10000));
    const auto cam = Model::FMS->SERVER_NS;
    const auto mic = Model::FMS->SERVER_NS_MIC;

    // Neither 0 nor 1, so a flag that was left alone can be told from one that was set to either.
    constexpr double unchanged = 0.5;
    const struct {
        Value code;
        double flag;
    } cases[] = {
        {Value(status::kPublishStart), 1},
        {Value(status::kPublishBadName), 0},
        {Value(status::kUnpublishSuccess), 0},
        {Value(u"NetStream.Publish.Idle"_s), 1},
        {Value(u"NetStream.Pause.Notify"_s), 1},
        {Value(u"NetStream.Unpause.Notify"_s), 1},
        {Value(status::kPlayStart), unchanged},
        {Value(u"netstream.publish.start"_s), unchanged},
        {Value(1), unchanged},
        {Value::null(), unchanged},
    };
    for (const auto& c : cases) {
        // Both flags are reset for each row. For a bad name the camera's goes from 0.5 to 0 while
        // the microphone's stays at 0.5, and only the second report brings that one to 0.
        Model::FMS->SERVER_STAT_CAM = Model::FMS->SERVER_STAT_MIC = unchanged;
        report(cam, c.code);
        EXPECT_EQ(Model::FMS->SERVER_STAT_CAM, c.flag) << c.code.debugString().toStdString();
        EXPECT_EQ(Model::FMS->SERVER_STAT_MIC, unchanged) << "each stream its own flag";
        report(mic, c.code);
        EXPECT_EQ(Model::FMS->SERVER_STAT_MIC, c.flag) << c.code.debugString().toStdString();
    }
    EXPECT_EQ(Model::FMS->SERVER_NS, cam) << "no code closes or drops a stream";
    EXPECT_FALSE(cam->closed());
}

TEST_F(PublishTest, ANameTakenGivesBadNameAndTheFlagFalls) {
    enterOneToOne();
    // Someone publishes the name first.
    NetStream other(Model::FMS->CLIENT_NC.get());
    testing_support::StreamWatch watch;
    // Attached before publishing, so the start report cannot be missed. The test has to see it:
    // only then is the name certainly taken when the camera asks for it.
    watch.watch(other);
    other.publish(kPublishName);
    ASSERT_TRUE(watch.waitForCode(status::kPublishStart));

    fms->AV_PUBLISH_CAM();
    // The camera counts as running before the server has agreed, so a refusal shows as the flag
    // going from 1 back to 0.
    EXPECT_EQ(Model::FMS->SERVER_STAT_CAM, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model::FMS->SERVER_STAT_CAM == 0; }, 10000));
    EXPECT_TRUE(Model::FMS->SERVER_NS) << "kept, for the next publish to replace";
    EXPECT_EQ(journal.keys(), QStringList());
}

TEST_F(PublishTest, StopsOnlyInAOneToOneShow) {
    enterOneToOne();
    fms->AV_PUBLISH();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model::FMS->SERVER_STAT_MIC == 1; }, 10000));
    // Held here so that both devices can still be asked whether they capture after the streams are
    // gone.
    const auto camera = Model::APP->SERVER_CAM;
    const auto microphone = Model::APP->SERVER_MIC;

    // Outside a one-to-one show (a host too): a notice key, and nothing stops.
    for (const auto& [ltype, view] : {std::pair{u"UU"_s, 2.0}, std::pair{u"A"_s, 1.0}}) {
        // Only the user's VIEW changes, while the room's stays at 3. The stop rule therefore goes
        // by the user's own view, and being a host gives no exception.
        Model::USER->LTYPE = ltype;
        Model::USER->VIEW = view;
        journal.clear();
        fms->STOP_PUBLISH_CAM();
        fms->STOP_PUBLISH_MIC();
        // One key for each call, in call order: 113 for the camera and 114 for the microphone.
        EXPECT_EQ(journal.keys(), QStringList({Model::MSG_PAY_113, Model::MSG_PAY_114}));
        EXPECT_TRUE(journal.contains(Model::MSG_PAY_113 + u"=null"_s));
        EXPECT_TRUE(Model::FMS->SERVER_NS && Model::FMS->SERVER_NS_MIC);
        EXPECT_EQ(Model::FMS->SERVER_STAT_CAM, 1);
        EXPECT_EQ(Model::FMS->SERVER_STAT_MIC, 1);
    }

    // In the show: the camera stops on the wire and at the device; the microphone goes on.
    Model::USER->LTYPE = u"UU"_s;
    Model::USER->VIEW = 3;
    journal.clear();
    // The record drops its stream in the stop, so this copy is needed to see that the stream was
    // really closed and not just forgotten.
    const auto camStream = Model::FMS->SERVER_NS;
    fms->STOP_PUBLISH_CAM();
    EXPECT_FALSE(Model::FMS->SERVER_NS);
    EXPECT_EQ(Model::FMS->SERVER_STAT_CAM, 0);
    EXPECT_TRUE(camStream->closed());
    EXPECT_FALSE(camera->capturing());
    EXPECT_TRUE(microphone->capturing());
    // The fields and the device change during the call, but the server learns of it over the wire,
    // so this part needs a wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !published(kPublishName); }, 10000));
    EXPECT_TRUE(published(kMicName));
    EXPECT_EQ(journal.keys(), QStringList());

    // Stopped already: nothing; then the microphone, and the whole stop with nothing left.
    fms->STOP_PUBLISH_CAM();
    // The view is 3 again, so a stop with no stream is simply silent; the notice belongs to a
    // refused stop, not to an empty one.
    EXPECT_EQ(journal.keys(), QStringList());
    fms->STOP_PUBLISH_MIC();
    EXPECT_FALSE(Model::FMS->SERVER_NS_MIC);
    EXPECT_EQ(Model::FMS->SERVER_STAT_MIC, 0);
    EXPECT_FALSE(microphone->capturing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !published(kMicName); }, 10000));
    fms->STOP_PUBLISH();
    EXPECT_EQ(journal.keys(), QStringList());
}

TEST_F(PublishTest, StopPublishEndsBothForAnyone) {
    enterOneToOne();
    fms->AV_PUBLISH();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model::FMS->SERVER_STAT_MIC == 1; }, 10000));
    Model::USER->VIEW = 2; // STOP_PUBLISH asks nobody's show
    fms->STOP_PUBLISH();
    EXPECT_FALSE(Model::FMS->SERVER_NS || Model::FMS->SERVER_NS_MIC);
    EXPECT_EQ(Model::FMS->SERVER_STAT_CAM, 0);
    EXPECT_EQ(Model::FMS->SERVER_STAT_MIC, 0);
    // The devices stay in the record after the stop, with only their capturing ended, so they can
    // be asked here without a null check.
    EXPECT_FALSE(Model::APP->SERVER_CAM->capturing() || Model::APP->SERVER_MIC->capturing());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !published(kPublishName) && !published(kMicName); }, 10000));
}

TEST_F(PublishTest, AReplacedStreamIsClosedOnTheWireAndSilent) {
    enterOneToOne();
    // The microphone's flag waits for the server: a second publish before it replaces the
    // first stream.
    fms->AV_PUBLISH_MIC();
    const auto first = Model::FMS->SERVER_NS_MIC;
    int heard = 0;
    QObject listener;
    // Attached before the second publish, so that it would also catch the first stream's start
    // report, which may still be on its way when that stream is replaced.
    first->addEventListener(NetStatusEvent::NET_STATUS, &listener,
                            [&](runtime::Event&) { ++heard; });
    fms->AV_PUBLISH_MIC();
    ASSERT_NE(Model::FMS->SERVER_NS_MIC, first);
    EXPECT_TRUE(first->closed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Model::FMS->SERVER_STAT_MIC == 1; }, 10000));
    // A late report for the first stream could come in after the second stream's start; the round
    // trip gives it time to arrive before the count is read.
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(heard, 0) << "the replaced stream reports nothing";
    EXPECT_TRUE(published(kMicName));

    // The camera's stream, published and then reported unpublished, is replaced by the next
    // publish; the server takes the name again only because the old stream gave it back.
    fms->AV_PUBLISH_CAM();
    ASSERT_TRUE(waitPublished(kPublishName));
    const auto oldCam = Model::FMS->SERVER_NS;
    // Only the client is told that the stream ended; the server still has the name published. The
    // flag falls to 0, which lets the next publish through, and the name becomes free only when
    // the old stream is closed on the wire.
    report(oldCam, Value(status::kUnpublishSuccess));
    ASSERT_EQ(Model::FMS->SERVER_STAT_CAM, 0);
    testing_support::StreamWatch watch;
    fms->AV_PUBLISH_CAM();
    // The stream exists only after the call, so it cannot be watched earlier. The server's answer
    // comes in through the event loop, which has not run since.
    watch.watch(*Model::FMS->SERVER_NS);
    EXPECT_TRUE(oldCam->closed());
    ASSERT_TRUE(watch.waitForCode(status::kPublishStart))
        << watch.codes.join(u", "_s).toStdString();
    EXPECT_FALSE(watch.codes.contains(status::kPublishBadName));
    EXPECT_EQ(Model::FMS->SERVER_STAT_CAM, 1);
}

} // namespace
} // namespace room_test
