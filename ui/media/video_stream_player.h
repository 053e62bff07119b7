#pragma once

#include "runtime/media/media_player.h"
#include "ui/media/video_display.h"

namespace runtime {
class NetStream;
}

namespace ui {

// A VideoDisplay's player of a playing stream: one call, attach(stream), and the display shows
// the stream's pictures in step with its sound (or with the sound stream its stream follows),
// and nothing once the stream closes or another is attached; attach(nullptr) stops.
//
//     auto* player = new ui::VideoStreamPlayer(display);  // a child of the display
//     player->attach(stream);
class VideoStreamPlayer : public VideoFrameSource {
    Q_OBJECT
public:
    // Becomes `display`'s source, and its child when no other parent is given.
    explicit VideoStreamPlayer(VideoDisplay* display, QObject* parent = nullptr);

    void attach(runtime::NetStream* stream);
    runtime::NetStream* stream() const { return m_player.stream(); }
    runtime::MediaPlayer& player() { return m_player; }

private:
    runtime::MediaPlayer m_player;
};

} // namespace ui
