/*
 * Keeps a server's callable methods by name and runs one only after its argument count has passed
 * the bounds; the outcome tells the caller which check failed.
 */
#include "runtime/net/net_client.h"

namespace runtime {

void NetClient::addMethod(const QString& name, int minArguments, int maxArguments, Method method) {
    m_methods.insert(name, Entry{minArguments, maxArguments, std::move(method)});
}

NetClient::Outcome NetClient::invoke(const QString& name, const QList<Value>& arguments) const {
    Outcome outcome;
    const auto entry = m_methods.constFind(name);
    // An empty function counts as missing, since calling it would throw.
    if (entry == m_methods.cend() || !entry->method)
        return outcome;
    if (arguments.size() < entry->minArguments) {
        outcome.kind = Outcome::Kind::TooFewArguments;
        return outcome;
    }
    // A negative maximum switches this check off.
    if (entry->maxArguments >= 0 && arguments.size() > entry->maxArguments) {
        outcome.kind = Outcome::Kind::TooManyArguments;
        return outcome;
    }
    outcome.kind = Outcome::Kind::Called;
    outcome.result = entry->method(arguments);
    return outcome;
}

} // namespace runtime
