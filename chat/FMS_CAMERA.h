#pragma once

#include "runtime/value.h"

namespace chat {

// The local camera and microphone object, made once at start-up by the home view and kept in
// AppModel::SERVER_CAMERA. The client opens no camera or microphone: AV_CONNECT() counts its calls
// and touches no device.
class FMS_CAMERA : public runtime::HostObject {
public:
    FMS_CAMERA() = default;

    void AV_CONNECT() { ++m_connectCalls; }
    int connectCalls() const { return m_connectCalls; }

private:
    int m_connectCalls = 0;
};

} // namespace chat
