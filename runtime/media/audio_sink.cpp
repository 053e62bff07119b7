/*
 * Decides which sink a caller gets: an installed maker comes first, then the media backend, and a
 * SilentAudioSink when there is no backend.
 */
#include "runtime/media/audio_sink.h"

#include "runtime/media/media_backend.h"
#include "runtime/media/silent_audio_sink.h"

namespace runtime {

namespace {

std::function<std::unique_ptr<AudioSink>()>& installedMaker() {
    static std::function<std::unique_ptr<AudioSink>()> maker;
    return maker;
}

} // namespace

std::unique_ptr<AudioSink> makeSystemAudioSink() {
    if (MediaBackend* backend = mediaBackend())
        return backend->createAudioSink();
    return std::make_unique<SilentAudioSink>();
}

std::unique_ptr<AudioSink> AudioSink::make() {
    if (installedMaker())
        return installedMaker()();
    return makeSystemAudioSink();
}

void AudioSink::installMaker(std::function<std::unique_ptr<AudioSink>()> maker) {
    // Installing an empty function brings back the system's choice, because make() tests the maker
    // before calling it.
    installedMaker() = std::move(maker);
}

} // namespace runtime
