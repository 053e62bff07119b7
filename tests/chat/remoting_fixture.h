#pragma once

// The web-service client against the devservice gateway on loopback: a known user, room and
// configuration in the model, a bus recorder, and waiting until every call has been handled.
#include "chat/REMOTING.h"
#include "chat/remoting_call.h"
#include "devservice/remoting_gateway.h"
#include "model/AModel.h"
#include "model/AppModel.h"
#include "model/FmsModel.h"
#include "model/Model.h"
#include "model/RoomModel.h"
#include "model/UserModel.h"
#include "runtime/net/net_connection.h"

#include "tests/support/bus_recorder.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace remoting_test {

using namespace Qt::StringLiterals;
using devservice::Answer;
using devservice::RemotingCall;
using model::Model;
using runtime::Value;

// The signed-in member and the room every test starts from.
inline const QString kAccount = u"abcd"_s;
inline const QString kPassword = u"pw-1234"_s;
inline const QString kUserId = u"u77"_s;
inline const QString kSite = u"5208396"_s;
inline const QString kHost = u"h42"_s;

// An object answer from name/value pairs.
inline Value object(std::initializer_list<std::pair<QString, Value>> members) {
    Value o = Value::object();
    for (const auto& [name, value] : members)
        o.set(name, value);
    return o;
}

inline Value array(QList<Value> items) {
    return Value::array(std::move(items));
}

// A connection whose set-up throws, for the requests' error guards.
class ThrowingConnection : public runtime::NetConnection {
public:
    enum class At { Connect, Call };
    explicit ThrowingConnection(At at)
        : m_at(at) {}
    void connect(const QString& command, const QList<Value>& arguments = {}) override {
        if (m_at == At::Connect)
            throw std::runtime_error("connect failed");
        NetConnection::connect(command, arguments);
    }
    void call(const QString& command, std::shared_ptr<runtime::Responder> responder,
              const QList<Value>& arguments = {}) override {
        if (m_at == At::Call)
            throw std::runtime_error("call failed");
        NetConnection::call(command, std::move(responder), arguments);
    }

private:
    At m_at;
};

// A client whose connections fail while the call is set up, when asked to.
class TestClient : public chat::REMOTING {
public:
    std::optional<ThrowingConnection::At> failAt;

protected:
    std::shared_ptr<runtime::NetConnection> newConnection() override {
        if (failAt)
            return std::make_shared<ThrowingConnection>(*failAt);
        return REMOTING::newConnection();
    }
};

// An https gateway whose certificate nobody trusts: every call meets a security error.
class UntrustedGateway {
public:
    // Empty when the certificate could not be made.
    static QString address();
};

class RemotingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gateway.listen());
        Model::getModel();
        m_user = *Model::USER;
        m_app = *Model::APP;
        m_fms = *Model::FMS;
        m_profile = *Model::A_DATA;
        clearLists();

        Model::APP->PHP_URL = gateway.baseAddress();
        Model::APP->A_PH_URL = u"http://photos.test"_s;
        Model::APP->DEFAULT_VER = u"000053"_s;
        Model::APP->OS = u"iOS"_s;
        Model::APP->OS_VER = u"17.2"_s;
        Model::MONITOR_NET = true;
        auto& user = *Model::USER;
        user.NICKNAME = kAccount;
        user.UIDPASSWORD = kPassword;
        user.U_ID = kUserId;
        user.FID = kSite;
        user.LTYPE = u"UU"_s;
        user.SID = u"s-9"_s;
        user.NAME = u"Amy"_s;
        user.SEX = u"1"_s;
        Model::FMS->CONNECT_ID = u"c-1"_s;
        Model::FMS->AID = kHost;
        bus.mask(kPassword);
        client = std::make_unique<TestClient>();
    }

    void TearDown() override {
        EXPECT_TRUE(settle()) << "calls still on the way";
        client.reset();
        *Model::USER = m_user;
        *Model::APP = m_app;
        *Model::FMS = m_fms;
        *Model::A_DATA = m_profile;
        Model::MONITOR_NET = true;
        clearLists();
    }

    static void clearLists() {
        for (const auto* list : {&Model::FMS_LIST_DATA, &Model::FMS_MY_DATA, &Model::FMS_TRADE_DATA,
                                 &Model::FMS_BUSY_DATA})
            (*list)->removeAll();
        Model::A_GIFT_DATA->removeAll();
    }

    // Waits until every call has been handled and its state freed; a freed call has no
    // connection left, so nothing more can come of it.
    static bool settle(int timeoutMs = 10000) {
        QElapsedTimer elapsed;
        elapsed.start();
        QTimer wake; // the loop wakes up now and then to see the deadline
        wake.start(5);
        while (chat::RemotingCall::liveCount() > 0 && elapsed.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return chat::RemotingCall::liveCount() == 0;
    }

    // Runs one request to its end and returns what it raised.
    QStringList run(const std::function<void(chat::REMOTING&)>& request) {
        bus.clear();
        request(*client);
        EXPECT_TRUE(settle());
        return bus.entries();
    }

    // The recorded arguments of the only call, for comparison with deepEquals.
    const RemotingCall& onlyCall() const {
        EXPECT_EQ(gateway.calls().size(), 1);
        static const RemotingCall none;
        return gateway.calls().isEmpty() ? none : gateway.calls().last();
    }

    devservice::RemotingGateway gateway;
    BusRecorder bus;
    std::unique_ptr<TestClient> client;

private:
    model::UserModel m_user;
    model::AppModel m_app;
    model::FmsModel m_fms;
    model::AModel m_profile;
};

// Arguments compared as values, shown readably when they differ.
inline testing::AssertionResult sameArguments(const QList<Value>& actual,
                                              const QList<Value>& expected) {
    if (runtime::deepEquals(Value::array(actual), Value::array(expected)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "sent " << Value::array(actual).debugString().toStdString() << "\nwanted "
           << Value::array(expected).debugString().toStdString();
}

} // namespace remoting_test
