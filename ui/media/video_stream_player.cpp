#include "ui/media/video_stream_player.h"

namespace ui {

VideoStreamPlayer::VideoStreamPlayer(VideoDisplay* display, QObject* parent)
    : VideoFrameSource(parent ? parent : display) {
    connect(&m_player, &runtime::MediaPlayer::pictureReady, this, &VideoFrameSource::frameReady);
    connect(&m_player, &runtime::MediaPlayer::cleared, this, &VideoFrameSource::cleared);
    if (display)
        display->attachSource(this);
}

void VideoStreamPlayer::attach(runtime::NetStream* stream) {
    m_player.attach(stream);
}

} // namespace ui
