#pragma once

// The media module's side of Qt Multimedia: the default sound output and the system's capture
// devices, behind the interfaces of media_backend.h.
#include "runtime/media/media_backend.h"

namespace runtime::system_media {

// QAudioSink on the default output; silence at the real pace when there is none.
std::unique_ptr<AudioSink> openDefaultSink();
std::unique_ptr<SystemVideoInput> openCamera(int index, CaptureListener listener);
std::unique_ptr<SystemAudioInput> openAudioInput(int index, CaptureListener listener);

} // namespace runtime::system_media
