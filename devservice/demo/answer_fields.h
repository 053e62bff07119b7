#pragma once

#include "devservice/remoting_gateway.h"
#include "runtime/value.h"

#include <initializer_list>
#include <utility>

// Small helpers for building and reading the demo's web-service answers.
namespace devservice::demo {

inline runtime::Value
answerObject(std::initializer_list<std::pair<QString, runtime::Value>> members) {
    runtime::Value o = runtime::Value::object();
    for (const auto& [name, value] : members)
        o.set(name, value);
    return o;
}

// Argument `index` of a call as text ("" when absent or null).
inline QString argumentText(const RemotingCall& call, qsizetype index) {
    const runtime::Value v = call.arguments.value(index);
    return v.isNullOrUndefined() ? QString(QStringLiteral("")) : v.asText();
}

// The address the client's requests come from: the demo runs on loopback.
inline const QString kClientAddress = QStringLiteral("127.0.0.1");

} // namespace devservice::demo
