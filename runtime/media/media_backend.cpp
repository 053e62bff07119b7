#include "runtime/media/media_backend.h"

#include "runtime/system/plugin_module.h"

namespace runtime {

namespace {

PluginModule& codecs() {
    static PluginModule module(QStringLiteral(ZOVANTE_MEDIA_MODULE_NAME),
                               QStringLiteral(ZOVANTE_MEDIA_MODULE_PATH),
                               QStringLiteral("streams play nothing and cameras and microphones "
                                              "capture nothing"));
    return module;
}

PluginModule& devices() {
    static PluginModule module(QStringLiteral(ZOVANTE_MEDIA_DEVICES_MODULE_NAME),
                               QStringLiteral(ZOVANTE_MEDIA_DEVICES_MODULE_PATH),
                               QStringLiteral("no sound is played and no system camera or "
                                              "microphone is listed"));
    return module;
}

} // namespace

MediaCodecs* mediaCodecs() {
    return codecs().as<MediaCodecs>(true);
}

MediaBackend* mediaBackend() {
    return devices().as<MediaBackend>(true);
}

bool mediaBackendLoaded() {
    return codecs().instance(false) || devices().instance(false);
}

} // namespace runtime
