#pragma once

#include "runtime/value.h"

#include <functional>

namespace runtime {

// The pair of functions a remote call answers into: `result` for a result message, `status`
// for a fault. Exactly one of them runs per answered call.
class Responder {
public:
    using Handler = std::function<void(const Value&)>;

    explicit Responder(Handler result, Handler status = {})
        : m_result(std::move(result))
        , m_status(std::move(status)) {}

    void onResult(const Value& value) const {
        if (m_result)
            m_result(value);
    }
    void onStatus(const Value& value) const {
        if (m_status)
            m_status(value);
    }

private:
    Handler m_result;
    Handler m_status;
};

} // namespace runtime
