// Playing the host's picture and sound: AV_SHOW by the room's mode and state, the picture
// stream's status codes, STOP_SHOW, streams dropped by the record closed on the wire and silent
// afterwards; and end to end, the devservice's pattern on a video display with sound flowing.
#include "model/FmsModel.h"
#include "model/UserModel.h"
#include "runtime/media/media_player.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"
#include "ui/media/video_stream_player.h"

#include "tests/chat/room_fixture.h"
#include "tests/runtime/media/media_clips.h"
#include "tests/support/collecting_sink.h"

#include "devservice/flv_file_source.h"

namespace room_test {
namespace {

namespace status = runtime::status;
using runtime::NetStatusEvent;

// Every case shares one entered room and goes back to a known record through ready(). The server's
// command log keeps growing across cases, so each case looks only at what lies past m_wireMark.
class RoomPlayTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        ASSERT_TRUE(enter());
        // Turned on only once enter() has returned. The end-to-end test sets it before connecting
        // instead, because there the show has to start during entry.
        fms->playsStreams = true;
        ready();
    }

    // A viewer in the one-to-many show of the host's stream, nothing playing yet.
    void ready() {
        auto& record = *Model::FMS;
        // Drops the streams of the case before. The record is shared, so a stream left over from a
        // playing row would make a silent row look as if it had played.
        record.IN_NS_RESET();
        record.CLIENT_STAT = 0;
        record.VIEW = 2;
        record.AVSHOW2 = u"LIVE_h42"_s;
        Model::USER->LTYPE = u"UU"_s;
        // The reset above may send closing commands. The round trip brings them to the server
        // before the mark is taken; otherwise they would count as commands of the coming case.
        ASSERT_TRUE(roundTrip());
        journal.clear();
        m_wireMark = server.streamCommands().size();
    }

    // The stream commands of this session since the mark, as "name id [argument]", leaving out
    // createStream (its order against the others depends on the server's answers).
    QStringList wire() {
        // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be
        // used in a function that returns a list.
        EXPECT_TRUE(roundTrip());
        QStringList out;
        const auto& all = server.streamCommands();
        // Always starts at the mark and never moves it, so a second call returns the earlier lines
        // again together with whatever has arrived since.
        for (qsizetype i = m_wireMark; i < all.size(); ++i) {
            const auto& c = all[i];
            if (c.session != session()->id() || c.name == u"createStream"_s)
                continue;
            QString line = c.name + u' ' + QString::number(c.streamId);
            // Only these two commands carry their first argument: a start reads "play 3 LIVE_h42",
            // a stop "play 3 false", a buffer length "setBufferLength 4 300". Any other command is
            // just its name and id, as in "deleteStream 3".
            if (c.name == u"play"_s || c.name == u"setBufferLength"_s)
                line += u' ' + c.arguments.value(0).asText();
            out << line;
        }
        return out;
    }
    // The plays and buffer lengths since the mark, once `count` plays have reached the server
    // (each waits for its stream's creation), or when no stream was even asked for.
    QStringList plays(int count) {
        QStringList seen;
        (void)QTest::qWaitFor(
            [&] {
                // Rebuilt on every poll. When the wait times out, the caller gets what had arrived
                // by then, so callers that need both streams check the size themselves.
                seen = wire().filter(QRegularExpression(u"^(play|setBufferLength) "_s));
                return seen.filter(u"play "_s).size() >= count;
            },
            5000);
        return seen;
    }
    // Stricter than wire(): it compares the raw log length, so a createStream or a command from
    // another session also breaks the quiet. The mark has to be fresh when this is called.
    bool wireIsQuiet() {
        EXPECT_TRUE(roundTrip());
        return server.streamCommands().size() == m_wireMark;
    }
    // The server speaks on a stream the client has let go of.
    void serverSpeaksOn(quint32 streamId) {
        // A start and then a stop, since a viewer's listener answers each with a key of its own,
        // ACT_223 and ACT_221. The round trip delivers both before the caller looks at the
        // journal.
        session()->sendStatus(streamId, status::kPlayStart, u"late"_s);
        session()->sendStatus(streamId, status::kPlayStop, u"late"_s);
        ASSERT_TRUE(roundTrip());
    }
    // Takes the second field of a wire() line: "play 3 LIVE_h42" gives 3. A line without a number
    // there gives 0.
    quint32 idOf(const QString& line) const { return line.section(u' ', 1, 1).toUInt(); }

    // Index in the server's command log of the first command that belongs to the current case.
    qsizetype m_wireMark = 0;
};

TEST_F(RoomPlayTest, PlaysPictureThenSoundInTheShowModesOnly) {
    // Each row changes at most one thing in the state ready() leaves: a viewer, VIEW 2, nothing
    // playing, a stream name set. A row that stays silent therefore names the one condition that
    // stopped it.
    const struct {
        const char* what;
        std::function<void()> arrange;
        bool plays;
    } cases[] = {
        {"free text chat", [] { Model::FMS->VIEW = 1; }, false},
        {"one-to-many", [] { Model::FMS->VIEW = 2; }, true},
        {"one-to-one", [] { Model::FMS->VIEW = 3; }, true},
        {"free video", [] { Model::FMS->VIEW = 5; }, true},
        {"ended paid show", [] { Model::FMS->VIEW = -2; }, false},
        {"a host", [] { Model::USER->LTYPE = u"A"_s; }, false},
        {"already playing", [] { Model::FMS->CLIENT_STAT = 1; }, false},
        {"no stream name", [] { Model::FMS->AVSHOW2 = u""_s; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ready();
        c.arrange();
        // Starts as true so that the check below fails if ACT_222 is never raised; only a listener
        // that ran and found no sound stream can make it false.
        bool soundMadeAtHandOver = true;
        runtime::Value handedOver;
        // Declared after the locals the listener writes to, so it is destroyed before them at the
        // end of each round.
        QObject context;
        Model::getModel()->addEventListener(Model::ACT_222, &context, [&](runtime::Event&) {
            // Read inside the listener, because the order is the point: by the time AV_SHOW
            // returns both streams exist, and it could no longer be told which came first.
            handedOver = Model::getValue(Model::ACT_222);
            soundMadeAtHandOver = Model::FMS->IN_NS_MIC != nullptr;
        });
        fms->AV_SHOW();
        if (!c.plays) {
            EXPECT_TRUE(wireIsQuiet());
            EXPECT_FALSE(journal.contains(Model::ACT_222));
            EXPECT_FALSE(Model::FMS->IN_NS);
            continue;
        }
        // A play can only be sent once the server has created its stream, so this waits for both
        // instead of reading the log straight after AV_SHOW.
        const QStringList seen = plays(2);
        const auto& record = *Model::FMS;
        ASSERT_TRUE(record.IN_NS && record.IN_NS_MIC);
        EXPECT_EQ(handedOver.host<runtime::NetStream>(), record.IN_NS)
            << "ACT_222 hands over IN_NS";
        EXPECT_FALSE(soundMadeAtHandOver) << "the room gets the picture before the sound exists";
        EXPECT_DOUBLE_EQ(record.IN_NS->bufferTime(), runtime::NetStream::kDefaultBufferTime);
        EXPECT_DOUBLE_EQ(record.IN_NS_MIC->bufferTime(), 0.3);
        EXPECT_EQ(record.UPDATE_SET_VIDEO_TITLE, 1);
        ASSERT_EQ(seen.filter(u"play "_s).size(), 2) << seen.join(u" | "_s).toStdString();
        // The list keeps the order in which the server received the commands, so taking the first
        // as the picture also checks that the picture is asked for before the sound.
        const QString picture = seen.filter(u"play "_s)[0];
        const QString sound = seen.filter(u"play "_s)[1];
        EXPECT_TRUE(picture.endsWith(u" LIVE_h42"_s)) << picture.toStdString();
        EXPECT_TRUE(sound.endsWith(u" LIVE_h42_MIC"_s)) << sound.toStdString();
        // The buffer time is held in seconds and sent in milliseconds: 0.3 becomes 300, on the
        // sound's stream id.
        EXPECT_TRUE(seen.contains(u"setBufferLength %1 300"_s.arg(idOf(sound))))
            << seen.join(u" | "_s).toStdString();
        EXPECT_EQ(fms->soundPlayer()->stream(), record.IN_NS_MIC.get()) << "FMS plays the sound";
    }
}

TEST_F(RoomPlayTest, PictureStatusCodesRaiseKeysAndSetClientStat) {
    // A host gets no key for Play.Start or Play.Stop, but CLIENT_STAT moves for both kinds of
    // user. Play.Reset raises ACT_223 for a host too. Where a code should move the state,
    // statBefore is the opposite value, so a handler that did nothing would fail the row.
    const struct {
        QString code;
        bool host;
        double statBefore;
        QString key; // empty: none
        double statAfter;
    } cases[] = {
        {status::kPlayReset, false, 0, Model::ACT_223, 1},
        {status::kPlayReset, true, 0, Model::ACT_223, 1},
        {status::kPlayStart, false, 0, Model::ACT_223, 1},
        {status::kPlayStart, true, 0, u""_s, 1},
        {status::kPlayStop, false, 1, Model::ACT_221, 0},
        {status::kPlayStop, true, 1, u""_s, 0},
        {status::kPlayPublishNotify, false, 0, u""_s, 1},
        {status::kPlayStreamNotFound, false, 0, u""_s, 0},
        {status::kPlayUnpublishNotify, false, 1, u""_s, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.code + (c.host ? u" host"_s : u" viewer"_s)).toStdString());
        ready();
        Model::USER->LTYPE = c.host ? u"AA"_s : u"UU"_s;
        Model::FMS->CLIENT_STAT = c.statBefore;
        // Several rows expect ACT_223, so the payload of an earlier row would still be there and
        // could pass the check below. The value is emptied first, and the journal is cleared after
        // that so this write is not taken for a key the handler raised.
        if (!c.key.isEmpty())
            Model::setValue(c.key, Value::null());
        journal.clear();
        // The handler is called directly, without the server, so its effects can be checked on the
        // next line.
        fms->IN_NS_STAT(*NetStatusEvent::withCode(c.code));
        EXPECT_EQ(journal.keys(), c.key.isEmpty() ? QStringList() : QStringList{c.key});
        if (!c.key.isEmpty()) {
            EXPECT_EQ(Model::getValue(c.key).host<model::FmsModel>(), Model::FMS)
                << "the record is the payload";
        }
        EXPECT_EQ(Model::FMS->CLIENT_STAT, c.statAfter);
    }
}

TEST_F(RoomPlayTest, StopShowClosesBothStreamsOnTheWireAndTheyFallSilent) {
    fms->AV_SHOW();
    // The start report has to be in before the stop. It sets CLIENT_STAT to 1, which is what lets
    // the 0 after STOP_SHOW mean something.
    ASSERT_TRUE(journal.waitFor(Model::ACT_223)) << "the server's Play.Start";
    ASSERT_EQ(Model::FMS->CLIENT_STAT, 1);
    const QStringList played = plays(2).filter(u"play "_s);
    ASSERT_EQ(played.size(), 2);
    // Moved past the two plays, so that the closing lines compared below hold nothing but what
    // STOP_SHOW sends.
    m_wireMark = server.streamCommands().size();
    journal.clear();

    fms->STOP_SHOW(0);
    // Checked without a round trip: the key, the state and both stream fields change inside
    // STOP_SHOW itself and do not wait for the server.
    EXPECT_EQ(journal.keys(), QStringList{Model::ACT_221});
    EXPECT_EQ(Model::FMS->CLIENT_STAT, 0);
    EXPECT_FALSE(Model::FMS->IN_NS);
    EXPECT_FALSE(Model::FMS->IN_NS_MIC);
    // Each stream stops playing, then is given back.
    const QStringList closing = wire();
    for (const QString& line : played) {
        const QString id = QString::number(idOf(line));
        // The word boundary keeps id 3 from also matching 30. Comparing whole lists fixes the
        // order as well as the content: for id 3, "play 3 false" and then "deleteStream 3", with
        // nothing else on that stream.
        EXPECT_EQ(closing.filter(QRegularExpression(u"^[a-zA-Z]+ "_s + id + u"\\b"_s)),
                  (QStringList{u"play "_s + id + u" false"_s, u"deleteStream "_s + id}));
    }

    journal.clear();
    for (const QString& line : played)
        serverSpeaksOn(idOf(line));
    // The journal is what proves the silence. A start that was still heard would set CLIENT_STAT
    // to 1 and the stop after it back to 0, so the state alone would look the same either way.
    EXPECT_EQ(journal.keys(), QStringList());
    EXPECT_EQ(Model::FMS->CLIENT_STAT, 0);

    // Nothing plays: nothing is touched, the room still hears that the video stopped.
    m_wireMark = server.streamCommands().size();
    fms->STOP_SHOW(0);
    EXPECT_EQ(journal.keys(), QStringList{Model::ACT_221});
    EXPECT_TRUE(wireIsQuiet());
}

TEST_F(RoomPlayTest, ASecondShowReplacesThePictureStreamAndClosesTheFirst) {
    fms->AV_SHOW();
    // Holding the old stream keeps it alive after the record drops it, so closed() can still be
    // asked and the new stream cannot turn up at the same address.
    const auto firstPicture = Model::FMS->IN_NS;
    const auto sound = Model::FMS->IN_NS_MIC;
    const QStringList first = plays(2).filter(u"play "_s);
    ASSERT_EQ(first.size(), 2);
    // Before the server's start report arrives, the room asks again.
    Model::FMS->CLIENT_STAT = 0;
    // CLIENT_STAT was put back to 0 just above because AV_SHOW does nothing while it is 1, as the
    // "already playing" row shows.
    m_wireMark = server.streamCommands().size();
    fms->AV_SHOW();
    EXPECT_NE(Model::FMS->IN_NS, firstPicture);
    EXPECT_EQ(Model::FMS->IN_NS_MIC, sound) << "the sound stream is reused";
    EXPECT_TRUE(firstPicture->closed());
    // Called only to wait for the two new plays. Its list leaves out closeStream and deleteStream,
    // so the full log is read afterwards.
    plays(2);
    const QStringList second = wire();
    const QString oldId = QString::number(idOf(first[0]));
    EXPECT_TRUE(second.contains(u"closeStream "_s + oldId)) << second.join(u" | "_s).toStdString();
    EXPECT_TRUE(second.contains(u"deleteStream "_s + oldId));
    // The reused sound stream is played again under its old id; only the picture gets a new one.
    EXPECT_TRUE(second.contains(u"play %1 LIVE_h42_MIC"_s.arg(idOf(first[1]))));

    journal.clear();
    Model::FMS->CLIENT_STAT = 0;
    serverSpeaksOn(idOf(first[0]));
    EXPECT_EQ(journal.keys(), QStringList()) << "the dropped stream reports nothing";
    EXPECT_EQ(Model::FMS->CLIENT_STAT, 0);
}

TEST_F(RoomPlayTest, LeavingTheRoomClosesBothStreams) {
    fms->AV_SHOW();
    const QStringList played = plays(2).filter(u"play "_s);
    ASSERT_EQ(played.size(), 2);
    // Taken before the reset, because the last check asks this same player whether it has let go
    // of its stream.
    auto* player = fms->soundPlayer();
    ASSERT_TRUE(player && player->stream());
    m_wireMark = server.streamCommands().size();
    // The record's reset is called directly, without disconnecting, so the session is still there
    // to carry the deleteStream commands this test looks for.
    Model::FMS->IN_NS_RESET();
    EXPECT_FALSE(Model::FMS->IN_NS);
    EXPECT_FALSE(Model::FMS->IN_NS_MIC);
    const QStringList closing = wire();
    for (const QString& line : played)
        EXPECT_TRUE(closing.contains(u"deleteStream %1"_s.arg(idOf(line))))
            << closing.join(u" | "_s).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player->stream(); }, 5000)) << "the sound stops";
}

TEST_F(RoomPlayTest, SoundVolumeIsTheSoundStreams) {
    EXPECT_EQ(fms->getVol_IN_NS_MIC(), 0) << "no sound stream";
    fms->AV_SHOW();
    // Used straight after AV_SHOW with no wait: the sound stream object is made during the call,
    // even though the server has not created its side yet.
    Model::FMS->IN_NS_MIC->setSoundTransform({0.4, 0});
    EXPECT_DOUBLE_EQ(fms->getVol_IN_NS_MIC(), 0.4);
}

// The devservice plays the pattern and its tone as the room's picture and sound streams.
class RoomShowEndToEnd : public RoomTest {
protected:
    void SetUp() override {
        ffmpeg = testing_support::findTool(u"ffmpeg"_s);
        if (ffmpeg.isEmpty()) {
            // A missing tool normally skips the test. Where the peers are required it is a
            // failure, so the test cannot drop out unnoticed.
            if (testing_support::peersRequired())
                FAIL() << "ffmpeg is missing";
            GTEST_SKIP() << "needs ffmpeg";
        }
        RoomTest::SetUp();
    }
    QString ffmpeg;
};

TEST_F(RoomShowEndToEnd, TheDisplayShowsThePatternAndSoundFlows) {
    QString error;
    // Picture and tone are encoded into one clip. A key frame at least every 15 frames keeps short
    // the time a decoder that joins midway has to wait for a complete picture.
    const QByteArray flv = testing_support::makeFlv(
        ffmpeg, {media_test::barsInput(u"320x240"_s, 15), media_test::toneInput()},
        {u"-t"_s, u"4"_s, u"-c:v"_s, u"libx264"_s, u"-preset"_s, u"ultrafast"_s, u"-g"_s, u"15"_s,
         u"-pix_fmt"_s, u"yuv420p"_s, u"-c:a"_s, u"aac"_s},
        &error);
    ASSERT_FALSE(flv.isEmpty()) << error.toStdString();
    const auto file = runtime::flv::read(flv);
    ASSERT_TRUE(file.ok());
    runtime::flv::File picture;
    runtime::flv::File sound;
    // The room plays two separate streams, so the clip is split: audio tags go to the sound, and
    // everything else, script data included, to the picture.
    for (const auto& tag : file.value().tags)
        (tag.type == runtime::flv::Audio ? sound : picture).tags << tag;
    devservice::FlvFileSource pictureSource(picture);
    devservice::FlvFileSource soundSource(sound);
    // The clip lasts 4 seconds while the waits below allow 15, so both sources repeat rather than
    // run dry.
    pictureSource.setLoop(true);
    soundSource.setLoop(true);
    server.streams().serveSource(u"LIVE_h42"_s, &pictureSource);
    server.streams().serveSource(u"LIVE_h42_MIC"_s, &soundSource);
    pictureSource.start();
    soundSource.start();

    testing_support::CollectingSinks sinks;
    ui::VideoDisplay display;
    display.resize(360, 360);
    ui::VideoStreamPlayer player(&display);
    // The chat room's part: the stream ACT_222 hands over goes to its display.
    QObject room;
    Model::getModel()->addEventListener(Model::ACT_222, &room, [&](runtime::Event&) {
        // The player gets a plain pointer; the record's IN_NS is what holds the stream while it
        // plays.
        player.attach(Model::getValue(Model::ACT_222).host<runtime::NetStream>().get());
    });

    makeConnection()->playsStreams = true;
    fms->DOCONNECT(); // the room starts free video on entry
    ASSERT_TRUE(journal.waitFor(Model::ACT_223, 15000))
        << journal.entries.join(u"\n"_s).toStdString();
    EXPECT_EQ(Model::FMS->CLIENT_STAT, 1);
    // Both conditions in one wait: the grab needs a decoded frame, and the peak needs enough
    // samples to measure.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !display.frame().isNull() && sinks.sound->milliseconds() > 500; }, 15000))
        << sinks.sound->milliseconds() << " ms of sound";
    const QImage grab = display.grab().toImage();
    // Saved before the comparison, so that a mismatch leaves the picture behind to look at.
    grab.save(QDir::temp().filePath(u"zovante-room-show.png"_s));
    // The widget is square and the picture is 4:3, so the comparison is told where in the grab the
    // picture lies. An empty result means the bars match.
    EXPECT_EQ(testing_support::smpteBarsMismatch(grab, display.frameRect()), QString());
    // The duration above would also grow on silence; the peak shows that the tone itself came
    // through.
    EXPECT_GT(sinks.sound->peak(), 1500);
    // In step: the picture follows the sound's clock.
    EXPECT_EQ(Model::FMS->IN_NS->syncClock(), fms->soundPlayer()->clock());

    leave();
    EXPECT_TRUE(QTest::qWaitFor([&] { return display.frame().isNull(); }, 5000))
        << "nothing shows after the stream closed";
    pictureSource.stop();
    soundSource.stop();
}

} // namespace
} // namespace room_test
