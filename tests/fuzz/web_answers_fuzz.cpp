// Every web-service answer into the model: the first byte picks a request and whether the
// service answers with a result or a fault, the rest is the answer's body as it arrives in a
// remoting packet (AMF0, switching to AMF3). The request's answer road copies it into the
// records and lists and raises its events; nothing may crash, leak or hang, however the answer
// is shaped or shared.
#include "chat/REMOTING.h"
#include "chat/remoting_call.h"
#include "model/AppModel.h"
#include "model/Model.h"
#include "model/UserModel.h"
#include "runtime/amf/amf.h"
#include "runtime/net/net_connection.h"
#include "tests/fuzz/fuzz_support.h"

#include <functional>

using model::Model;
using runtime::Value;

namespace {

// A connection that answers every call at once with the fuzzer's value, from the event loop.
class AnsweringConnection : public runtime::NetConnection {
public:
    AnsweringConnection(Value answer, bool fault)
        : m_answer(std::move(answer))
        , m_fault(fault) {}
    void connect(const QString&, const QList<Value>& = {}) override {}
    bool connected() const override { return true; }
    void call(const QString&, std::shared_ptr<runtime::Responder> responder,
              const QList<Value>& = {}) override {
        QMetaObject::invokeMethod(
            this,
            [responder, answer = m_answer, fault = m_fault] {
                if (fault)
                    responder->onStatus(answer);
                else
                    responder->onResult(answer);
            },
            Qt::QueuedConnection);
    }

private:
    Value m_answer;
    bool m_fault;
};

class FuzzClient : public chat::REMOTING {
public:
    Value answer;
    bool fault = false;

protected:
    std::shared_ptr<runtime::NetConnection> newConnection() override {
        return std::make_shared<AnsweringConnection>(answer, fault);
    }
};

const QString kHost = QStringLiteral("h42");

const std::function<void(chat::REMOTING&)> kRequests[] = {
    [](chat::REMOTING& r) { r.UID_LOGON(QStringLiteral("abcd"), QStringLiteral("pw-1234")); },
    [](chat::REMOTING& r) { r.UID_LOAD(QStringLiteral("abcd"), QStringLiteral("pw-1234")); },
    [](chat::REMOTING& r) { r.UID_REG(Value::array({QStringLiteral("abcd")})); },
    [](chat::REMOTING& r) { r.UID_UPDATE_PASSWORD(Value::array({QStringLiteral("abcd")})); },
    [](chat::REMOTING& r) { r.UID_UPDATE_NAME(Value::array({QStringLiteral("abcd")})); },
    [](chat::REMOTING& r) { r.UID_UPDATE(Value::array({QStringLiteral("abcd")})); },
    [](chat::REMOTING& r) { r.UID_PASSWORD(Value::array({QStringLiteral("abcd")})); },
    [](chat::REMOTING& r) { r.FMS_LIST_ALL(); },
    [](chat::REMOTING& r) { r.FMS_LIST_ALL_UPDATE(); },
    [](chat::REMOTING& r) { r.FMS_LIST(kHost); },
    [](chat::REMOTING& r) { r.FREECHAT_SENT(QStringLiteral("hi"), QStringLiteral(""), 0); },
    [](chat::REMOTING& r) { r.A_SHOW(kHost); },
    [](chat::REMOTING& r) { r.A_GIFT_SHOW(); },
    [](chat::REMOTING& r) { r.A_MY_ADD(kHost); },
    [](chat::REMOTING& r) { r.A_MY_MOVE(kHost); },
    [](chat::REMOTING& r) { r.A_MY_SHOW(); },
    [](chat::REMOTING& r) { r.A_TRADE_SHOW(); },
    [](chat::REMOTING& r) { r.A_GIFT(kHost, QStringLiteral("50"), QStringLiteral("m")); },
    [](chat::REMOTING& r) { r.REPORT_ABUSE(kHost, QStringLiteral("1"), QStringLiteral("m")); },
    [](chat::REMOTING& r) { r.A_BBS_ADD(kHost, QStringLiteral("1"), QStringLiteral("m")); },
    [](chat::REMOTING& r) { r.UID_CONTACTUS_ADD(kHost, QStringLiteral("1"), QStringLiteral("m")); },
    [](chat::REMOTING& r) { r.VER(); },
};

void clearLists() {
    for (const auto* list : {&Model::FMS_LIST_DATA, &Model::FMS_MY_DATA, &Model::FMS_TRADE_DATA,
                             &Model::FMS_BUSY_DATA})
        (*list)->removeAll();
    Model::A_GIFT_DATA->removeAll();
}

// What every request needs to go out; an answer may have changed it.
void prepareModel() {
    Model::APP->PHP_URL = QStringLiteral("http://127.0.0.1:1");
    Model::APP->A_PH_URL = QStringLiteral("http://photos.test");
    Model::APP->DEFAULT_VER = QStringLiteral("000053");
    Model::USER->NICKNAME = QStringLiteral("abcd");
    Model::USER->U_ID = QStringLiteral("u77");
    Model::MONITOR_NET = true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    Model::getModel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    constexpr size_t kCount = std::size(kRequests);
    const auto answer =
        runtime::amf::decode(fuzz::bytes(data + 1, size - 1), runtime::amf::Encoding::Amf0);
    if (!answer.ok())
        return 0;
    prepareModel();
    {
        FuzzClient client;
        client.answer = answer.value();
        client.fault = data[0] >= 128;
        kRequests[data[0] % kCount](client);
        fuzz::settle();
        fuzz::check(chat::RemotingCall::liveCount() == 0, "every call ends with its answer");
    }
    clearLists();
    fuzz::settle();
    return 0;
}
