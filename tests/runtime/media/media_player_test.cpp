// The player over a stream that receives the frames of a clip: what it shows and plays, when,
// and what it lets go of.
#include "runtime/media/media_player.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"

#include "tests/runtime/media/media_clips.h"
#include "tests/support/collecting_sink.h"

using runtime::MediaFrame;
using runtime::MediaPlayer;
using runtime::NetStream;
using testing_support::CollectedSound;
using testing_support::CollectingSinks;

namespace media_test {
namespace {

class MediaPlayerTest : public NeedsFfmpeg {
protected:
    void SetUp() override {
        NeedsFfmpeg::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        frames = clip(codecPairs()[1].options, "320x240", 10, 2);
        ASSERT_FALSE(frames.isEmpty());
    }
    void deliver(NetStream& stream, const QList<MediaFrame>& which) {
        for (const MediaFrame& frame : which)
            stream.postFrame(frame);
    }
    QList<MediaFrame> only(MediaFrame::Kind kind) const {
        QList<MediaFrame> out;
        for (const MediaFrame& frame : frames)
            if (frame.kind == kind)
                out << frame;
        return out;
    }

    CollectingSinks sinks;
    QList<MediaFrame> frames;
};

TEST_F(MediaPlayerTest, ShowsPicturesPlaysSoundAndClearsWhenTheStreamCloses) {
    NetStream stream(nullptr);
    stream.setSoundTransform({0.25, 0});
    MediaPlayer player;
    QList<QImage> shown;
    int clearedCount = 0;
    QObject::connect(&player, &MediaPlayer::pictureReady, &player,
                     [&](const QImage& p) { shown << p; });
    QObject::connect(&player, &MediaPlayer::cleared, &player, [&] { ++clearedCount; });
    player.attach(&stream);
    deliver(stream, frames);

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !shown.isEmpty() && sinks.sound->milliseconds() > 1500; }, 15000))
        << shown.size() << " pictures, " << sinks.sound->milliseconds() << " ms of sound";
    EXPECT_EQ(testing_support::smpteBarsMismatch(shown.last(), shown.last().rect()), QString());
    EXPECT_GT(sinks.sound->peak(), 1500);
    EXPECT_DOUBLE_EQ(sinks.sound->volume, 0.25) << "the stream's volume";
    EXPECT_EQ(player.statistics().skippedTags, 0);

    // The server ends the show: the picture goes; a new start shows again.
    stream.postStatus(runtime::status::kPlayStop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clearedCount == 1; }, 5000));
    EXPECT_TRUE(player.currentPicture().isNull()) << "no stale picture after the show ended";
    shown.clear();
    deliver(stream, frames);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 15000));

    stream.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clearedCount == 2; }, 5000));
    EXPECT_TRUE(player.currentPicture().isNull()) << "no stale picture after the stream closed";
}

TEST_F(MediaPlayerTest, DropsPicturesWhoseTimeHasPassed) {
    // The sound's clock stands still until the test moves it.
    sinks.sound->playedMs = 0;
    NetStream stream(nullptr);
    stream.setBufferTime(0);
    MediaPlayer player;
    QList<QImage> shown;
    QObject::connect(&player, &MediaPlayer::pictureReady, &player,
                     [&](const QImage& p) { shown << p; });
    player.attach(&stream);
    const QList<MediaFrame> sound = only(MediaFrame::Kind::Audio);
    deliver(stream, sound.mid(0, 3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.statistics().soundBytes > 0; }, 10000));
    // The sequence header and one second of pictures (23 ms to 923 ms), within what may wait.
    deliver(stream, only(MediaFrame::Kind::Video).mid(0, 11));
    // Past the first picture (ffmpeg stamps it 23 ms), before the second.
    sinks.sound->playedMs = 50;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shown.size() == 1 && player.statistics().decodedPictures == 10; }, 10000))
        << player.statistics().decodedPictures << " decoded";
    const int droppedBefore = player.statistics().droppedPictures;

    // A second later in one step: the pictures between were due and are dropped, one shows.
    sinks.sound->playedMs = 1050;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 10000));
    EXPECT_EQ(player.statistics().droppedPictures - droppedBefore, 8);
    EXPECT_EQ(player.statistics().shownPictures, 2);
}

// The host's picture and sound come on two streams: the picture stream names the clock of the
// sound's player (syncClock), and its pictures show when that sound plays their time.
TEST_F(MediaPlayerTest, PicturesOfAStreamWithoutSoundFollowTheSoundStreamsClock) {
    // One picture a second (23 ms, 1023 ms, ...): within the moments the test looks, only the
    // sound's clock can bring a later picture due, never the real time.
    const QList<MediaFrame> slow = clip(codecPairs()[1].options, "320x240", 1, 7);
    QList<MediaFrame> pictures;
    QList<MediaFrame> sound;
    for (const MediaFrame& frame : slow)
        (frame.kind == MediaFrame::Kind::Video ? pictures : sound) << frame;
    // The sequence header, seven pictures and the end of the sequence.
    ASSERT_EQ(pictures.size(), 9);
    ASSERT_EQ(pictures[2].timestamp - pictures[1].timestamp, 1000u);

    const struct {
        const char* what;
        quint32 soundAhead; // how much later the sound's stamps are than the pictures'
    } cases[] = {
        {"one time line", 0},
        {"the sound stamped on another time line", 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sinks.sound->playedMs = 0;
        NetStream soundStream(nullptr);
        NetStream pictureStream(nullptr);
        soundStream.setBufferTime(0);
        pictureStream.setBufferTime(0);
        MediaPlayer soundPlayer;
        MediaPlayer picturePlayer;
        pictureStream.setSyncClock(soundPlayer.clock());
        int shown = 0;
        QObject::connect(&picturePlayer, &MediaPlayer::pictureReady, &picturePlayer,
                         [&] { ++shown; });
        soundPlayer.attach(&soundStream);
        picturePlayer.attach(&pictureStream);
        for (MediaFrame frame : sound.mid(0, 3)) {
            frame.timestamp += c.soundAhead;
            soundStream.postFrame(frame);
        }
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return soundPlayer.statistics().soundBytes > 0; }, 10000));
        qint64& played = *sinks.sound->playedMs;
        const auto dropped = [&] { return picturePlayer.statistics().droppedPictures; };

        // The sound plays, slowly: a millisecond more each time the test looks.
        played = 50;
        deliver(pictureStream, pictures);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                ++played;
                return shown == 1 && picturePlayer.statistics().decodedPictures == 7;
            },
            15000))
            << shown << " shown, " << picturePlayer.statistics().decodedPictures << " decoded";
        ASSERT_EQ(dropped(), 0);

        // The sound moves on 2.55 s at once: the picture of its time shows, the one between is
        // dropped.
        played += 2550;
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 2; }, 10000));
        ASSERT_EQ(dropped(), 1) << "the picture shown second is the sound's, not the real time's";

        // The sound stalls: the pictures go on in real time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 3; }, 10000))
            << "the pictures stand still with the sound";
        ASSERT_EQ(dropped(), 1);

        // The sound plays again, 2.55 s on: the pictures follow it again.
        played += 2550;
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 4; }, 10000));
        EXPECT_EQ(dropped(), 2) << "the picture shown fourth is the sound's, not the real time's";
    }
}

TEST_F(MediaPlayerTest, KeepsItsQueuesBoundedWhenFlooded) {
    sinks.sound->playedMs = 0;
    NetStream stream(nullptr);
    MediaPlayer player;
    player.attach(&stream);
    // Far more pictures than may wait, none of them due.
    const QList<MediaFrame> video = only(MediaFrame::Kind::Video);
    deliver(stream, only(MediaFrame::Kind::Audio).mid(0, 3));
    for (int round = 0; round < 30; ++round)
        deliver(stream, video);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto& s = player.statistics();
            return s.droppedPictures >= 30 * video.size() - MediaPlayer::kMaxPendingTags -
                                            MediaPlayer::kMaxQueuedPictures - 1;
        },
        30000))
        << player.statistics().droppedPictures;
}

} // namespace
} // namespace media_test
