// The player over a stream that receives the frames of a clip: what it shows and plays, when,
// and what it lets go of.
#include "runtime/media/media_backend.h"
#include "runtime/media/media_player.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"

#include "tests/runtime/media/media_clips.h"
#include "tests/support/collecting_sink.h"
#include "tests/support/wait_until.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>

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

// Decoding far behind the stream: the first tag's decode lasts until the test lets it go or the
// player tells its thread to stop, and the tags after it wait in the player's queue. Every tag
// decoded is counted.
struct HeldDecoding {
    std::atomic<int> decoded{0};
    QSemaphore started; // one as the first decode begins
    QSemaphore letGo;
    QMutex lastMutex;
    QByteArray last; // the last tag decoded

    QByteArray lastDecoded() {
        QMutexLocker lock(&lastMutex);
        return last;
    }
};

class HeldVideoDecoder : public runtime::VideoTagDecoder {
public:
    explicit HeldVideoDecoder(std::shared_ptr<HeldDecoding> held)
        : m_held(std::move(held)) {}
    runtime::Result<QList<runtime::DecodedPicture>> decode(const QByteArray& tag,
                                                           quint32) override {
        if (m_held->decoded++ == 0) {
            m_held->started.release();
            // A player that never tells its thread is let go after a while, to be counted.
            const QDeadlineTimer giveUp(10000);
            while (!m_held->letGo.tryAcquire(1, 5) && !giveUp.hasExpired() &&
                   !QThread::currentThread()->isInterruptionRequested()) {
            }
        }
        QMutexLocker lock(&m_held->lastMutex);
        m_held->last = tag;
        return QList<runtime::DecodedPicture>{};
    }

private:
    std::shared_ptr<HeldDecoding> m_held;
};

class NoSoundDecoder : public runtime::AudioTagDecoder {
public:
    runtime::Result<QByteArray> decode(const QByteArray&) override { return QByteArray(); }
};

// An H.264 picture tag (a key frame's NAL units) numbered `n`.
MediaFrame pictureTag(int n) {
    return {MediaFrame::Kind::Video, quint32(n * 40),
            QByteArray("\x17\x01\0\0\0", 5) + QByteArray::number(n)};
}

// Leaving a stream while the decoder is behind (the server stops the play, the room plays
// another stream, the room is left and its player destroyed): the tags still waiting for the
// decoder are dropped at once, not decoded for nothing while the window waits.
TEST(MediaPlayerBacklog, AStreamLeftDropsTheTagsWaitingForTheDecoder) {
    constexpr int kBacklog = 100;
    enum class Leave { PlayStopped, AnotherStream, PlayerDestroyed };
    const struct {
        const char* name;
        Leave leave;
    } ways[] = {
        {"the server stops the play", Leave::PlayStopped},
        {"another stream is attached", Leave::AnotherStream},
        {"the player is destroyed", Leave::PlayerDestroyed},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        auto held = std::make_shared<HeldDecoding>();
        NetStream stream(nullptr);
        NetStream next(nullptr);
        auto player = std::make_unique<MediaPlayer>();
        player->setDecoders(std::make_unique<HeldVideoDecoder>(held),
                            std::make_unique<NoSoundDecoder>());
        player->attach(&stream);
        int received = 0;
        QObject context;
        QObject::connect(&stream, &NetStream::frameReceived, &context, [&] { ++received; });
        for (int n = 0; n < kBacklog; ++n)
            stream.postFrame(pictureTag(n));
        ASSERT_TRUE(testing_support::waitUntil([&] { return received == kBacklog; }));
        ASSERT_TRUE(held->started.tryAcquire(1, 20000)) << "the first tag is being decoded";

        switch (way.leave) {
        case Leave::PlayStopped: {
            bool stopped = false; // heard after the player, which listened first
            stream.addEventListener(runtime::NetStatusEvent::NET_STATUS, &context,
                                    [&](runtime::Event&) { stopped = true; });
            stream.postStatus(runtime::status::kPlayStop);
            ASSERT_TRUE(testing_support::waitUntil([&] { return stopped; }));
            break;
        }
        case Leave::AnotherStream:
            player->attach(&next);
            break;
        case Leave::PlayerDestroyed:
            player.reset();
            break;
        }
        held->letGo.release();
        if (player) {
            // What comes after the leave is decoded, right after the tag in hand.
            const MediaFrame after = pictureTag(kBacklog);
            (way.leave == Leave::PlayStopped ? stream : next).postFrame(after);
            ASSERT_TRUE(
                testing_support::waitUntil([&] { return held->lastDecoded() == after.payload; }));
        }
        EXPECT_EQ(held->decoded, player ? 2 : 1)
            << "tags decoded of the " << kBacklog << " waiting and the one after";
    }
}

} // namespace
} // namespace media_test
