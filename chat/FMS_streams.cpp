// The play operations the room's logic asks for: the host's picture on IN_NS, handed to the
// chat room with ACT_222, and the host's sound on IN_NS_MIC, played here to the speakers.
#include "chat/FMS.h"

#include "model/FmsModel.h"
#include "model/Model.h"
#include "runtime/deferred_calls.h"
#include "runtime/media/media_player.h"
#include "runtime/net/net_events.h"
#include "runtime/net/net_status_codes.h"
#include "runtime/net/net_stream.h"

namespace chat {

using namespace Qt::StringLiterals;
using model::Model;
using runtime::Value;
namespace status = runtime::status;

namespace {

// The buffer of the host's sound stream, in seconds.
constexpr double kSoundBufferTime = 0.3;

bool isShowMode(double view) {
    return view == 2 || view == 3 || view == 5;
}

} // namespace

void FMS::retireStream(std::shared_ptr<runtime::NetStream> stream) {
    if (!stream)
        return;
    stream->removeEventListener(runtime::NetStatusEvent::NET_STATUS, this, &FMS::IN_NS_STAT);
    stream->close();
    runtime::callLater(nullptr, [stream = std::move(stream)] {});
}

void FMS::AV_SHOW() {
    const auto self = pin();
    const auto record = FMS_DATA;
    if (isHost() || record->CLIENT_STAT == 1 || record->AVSHOW2.isEmpty() ||
        !isShowMode(record->VIEW))
        return;
    const QString name = record->AVSHOW2;
    // A replaced picture stream is closed, so that it neither costs the server a viewer nor
    // reports a show that is no longer on screen.
    retireStream(std::exchange(record->IN_NS, nullptr));

    if (!m_soundPlayer)
        m_soundPlayer = std::make_unique<runtime::MediaPlayer>();
    auto picture = std::make_shared<runtime::NetStream>(record->CLIENT_NC.get());
    picture->setSyncClock(m_soundPlayer->clock());
    picture->addEventListener(runtime::NetStatusEvent::NET_STATUS, this, &FMS::IN_NS_STAT);
    record->IN_NS = picture;
    picture->play(name);
    Model::setValue(u"ACT_222"_s, Value(picture));

    // The room's listener may have left the room meanwhile.
    if (record->IN_NS != picture)
        return;
    if (!record->IN_NS_MIC) {
        record->IN_NS_MIC = std::make_shared<runtime::NetStream>(record->CLIENT_NC.get());
        record->IN_NS_MIC->setBufferTime(kSoundBufferTime);
    }
    const auto sound = record->IN_NS_MIC;
    sound->play(name + u"_MIC"_s);
    m_soundPlayer->attach(sound.get());
    record->UPDATE_SET_VIDEO_TITLE = 1;
}

void FMS::IN_NS_STAT(runtime::NetStatusEvent& event) {
    const auto self = pin();
    const auto record = FMS_DATA;
    const QString code = event.code();
    if (code == status::kPlayReset) {
        Model::setValue(u"ACT_223"_s, Value(record));
        record->CLIENT_STAT = 1;
    } else if (code == status::kPlayStart) {
        if (!isHost())
            Model::setValue(u"ACT_223"_s, Value(record));
        record->CLIENT_STAT = 1;
    } else if (code == status::kPlayStop) {
        if (!isHost())
            Model::setValue(u"ACT_221"_s, Value(record));
        record->CLIENT_STAT = 0;
    } else if (code == status::kPlayPublishNotify) {
        record->CLIENT_STAT = 1;
    }
}

void FMS::STOP_SHOW(double n) {
    Q_UNUSED(n);
    const auto self = pin();
    const auto record = FMS_DATA;
    if (record->CLIENT_STAT != 0) {
        record->CLIENT_STAT = 0;
        for (auto* field : {&record->IN_NS, &record->IN_NS_MIC}) {
            if (*field)
                (*field)->play(false);
            retireStream(std::exchange(*field, nullptr));
        }
    }
    Model::setValue(u"ACT_221"_s, Value(record));
}

double FMS::getVol_IN_NS_MIC() const {
    return FMS_DATA->IN_NS_MIC ? FMS_DATA->IN_NS_MIC->soundTransform().volume : 0;
}

} // namespace chat
