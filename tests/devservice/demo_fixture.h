#pragma once

// The demo service in-process on free loopback ports, and the client's two roads to it: web
// service calls (AMF remoting, as the client makes them) and plain HTTP gets.
#include "devservice/demo/demo_service.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/responder.h"

#include "tests/support/qt_printers.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace demo_test {

using namespace Qt::StringLiterals;
using runtime::Value;

struct HttpAnswer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

class DemoTest : public testing::Test {
protected:
    void SetUp() override { startDemo(devservice::demo::DemoSettings()); }

    // The demo with `settings` on free ports (every port 0), in place of the one running.
    void startDemo(devservice::demo::DemoSettings settings) {
        settings.photoHost = u"127.0.0.1"_s;
        demo.reset();
        demo = std::make_unique<devservice::demo::DemoService>(settings);
        QString error;
        ASSERT_TRUE(demo->start(&error)) << error.toStdString();
    }

    // One web-service call; the answer, or nothing when the call failed or faulted.
    std::optional<Value> call(const QString& target, const QList<Value>& arguments,
                              const QString& gateway = u"/V6APP/gateway.php"_s) {
        runtime::NetConnection connection;
        connection.connect(demo->serviceAddress() + gateway);
        std::optional<Value> answer;
        bool done = false;
        connection.call(
            target,
            std::make_shared<runtime::Responder>([&](const Value& v) { answer = v, done = true; },
                                                 [&](const Value&) { done = true; }),
            arguments);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << target.toStdString();
        return answer;
    }

    HttpAnswer get(const QString& address, const QByteArray& verb = "GET") {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.sendCustomRequest(QNetworkRequest(QUrl(address)), verb);
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
        HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                          reply->readAll()};
        delete reply;
        return answer;
    }

    // Texts of an answer's column.
    static QStringList column(const Value& answer, const QString& name) {
        QStringList out;
        const Value values = answer[name];
        for (qsizetype i = 0; i < values.length(); ++i)
            out << values.at(i).asText();
        return out;
    }

    std::unique_ptr<devservice::demo::DemoService> demo;
};

} // namespace demo_test
