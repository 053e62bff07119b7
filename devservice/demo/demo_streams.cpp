#include "devservice/demo/demo_streams.h"

#include "devservice/flv_file_source.h"
#include "devservice/media_server.h"
#include "runtime/media/flv.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace devservice::demo {

using namespace Qt::StringLiterals;
using runtime::MediaFrame;

MediaKindFilter::MediaKindFilter(runtime::MediaSource* source, MediaFrame::Kind kind,
                                 QObject* parent)
    : MediaSource(parent) {
    connect(source, &MediaSource::frameReady, this, [this, kind](const MediaFrame& frame) {
        if (frame.kind == kind)
            emit frameReady(frame);
    });
}

DemoStreams::DemoStreams(DemoData& data, MediaServer& media, QString ffmpeg, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_media(media)
    , m_ffmpeg(std::move(ffmpeg)) {}

DemoStreams::~DemoStreams() {
    // Filters and players go before the processes that may still be making clips.
    m_sources.clear();
    for (QProcess* process : findChildren<QProcess*>()) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(2000);
    }
}

void DemoStreams::start() {
    if (m_started)
        return;
    m_started = true;
    const QString ffmpeg =
        m_ffmpeg.isEmpty() ? QStandardPaths::findExecutable(u"ffmpeg"_s) : m_ffmpeg;
    for (const DemoHost& host : std::as_const(m_data.hosts)) {
        if (!host.isLive())
            continue;
        if (ffmpeg.isEmpty() || !m_dir.isValid()) {
            m_failures << host.videoStream() + u": no ffmpeg to make the test pattern"_s;
            continue;
        }
        ++m_pending;
        make(host, ffmpeg);
    }
    if (m_pending == 0)
        emit ready();
}

void DemoStreams::make(const DemoHost& host, const QString& ffmpeg) {
    const QString file = m_dir.filePath(host.id + u".flv"_s);
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    connect(process, &QProcess::finished, this,
            [this, host, process, file] { clipMade(host, process, file); });
    connect(process, &QProcess::errorOccurred, this,
            [this, host, process](QProcess::ProcessError e) {
                if (e == QProcess::FailedToStart)
                    clipMade(host, process, QString());
            });
    // Baseline H.264 with a key frame every second: the running picture group a late viewer is
    // sent first stays short.
    process->start(ffmpeg, {u"-hide_banner"_s,
                            u"-loglevel"_s,
                            u"error"_s,
                            u"-y"_s,
                            u"-f"_s,
                            u"lavfi"_s,
                            u"-i"_s,
                            host.pattern,
                            u"-f"_s,
                            u"lavfi"_s,
                            u"-i"_s,
                            u"sine=frequency=%1:sample_rate=22050"_s.arg(host.toneHz),
                            u"-t"_s,
                            u"10"_s,
                            u"-c:v"_s,
                            u"libx264"_s,
                            u"-preset"_s,
                            u"ultrafast"_s,
                            u"-profile:v"_s,
                            u"baseline"_s,
                            u"-pix_fmt"_s,
                            u"yuv420p"_s,
                            u"-g"_s,
                            u"15"_s,
                            u"-c:a"_s,
                            u"aac"_s,
                            u"-ar"_s,
                            u"22050"_s,
                            u"-ac"_s,
                            u"1"_s,
                            u"-b:a"_s,
                            u"48k"_s,
                            u"-f"_s,
                            u"flv"_s,
                            file});
}

void DemoStreams::clipMade(const DemoHost& host, QProcess* process, const QString& file) {
    process->disconnect(this);
    process->deleteLater();
    QFile clip(file);
    if (file.isEmpty() || process->exitStatus() != QProcess::NormalExit ||
        process->exitCode() != 0 || !clip.open(QIODevice::ReadOnly)) {
        m_failures << host.videoStream() + u": ffmpeg: "_s +
                          QString::fromLocal8Bit(process->readAll()).trimmed() +
                          process->errorString();
        finishOne();
        return;
    }
    serve(host, clip.readAll());
    finishOne();
}

void DemoStreams::serve(const DemoHost& host, const QByteArray& clip) {
    const runtime::Result<runtime::flv::File> read =
        runtime::flv::read(clip).withContext(host.videoStream());
    if (!read.ok()) {
        m_failures << read.error();
        return;
    }
    auto player = std::make_unique<FlvFileSource>(read.value());
    if (player->isEmpty()) {
        m_failures << host.videoStream() + u": the clip is empty"_s;
        return;
    }
    player->setLoop(true);
    auto video = std::make_unique<MediaKindFilter>(player.get(), MediaFrame::Kind::Video);
    auto audio = std::make_unique<MediaKindFilter>(player.get(), MediaFrame::Kind::Audio);
    m_media.streams().serveSource(host.videoStream(), video.get(), player->metaData());
    m_media.streams().serveSource(host.audioStream(), audio.get());
    player->start();
    m_served << host.videoStream();
    m_sources.push_back(std::move(player));
    m_sources.push_back(std::move(video));
    m_sources.push_back(std::move(audio));
}

void DemoStreams::finishOne() {
    if (--m_pending == 0)
        emit ready();
}

} // namespace devservice::demo
