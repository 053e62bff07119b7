#pragma once

// Records what an RTMP connection and its streams report, in order, for the RTMP suites.
#include "runtime/media/media_frame.h"
#include "runtime/net/net_connection.h"
#include "runtime/net/net_stream.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>

namespace testing_support {

// Status codes ("NetConnection.Connect.Success", ...) and I/O errors ("ioError: ...") of one
// connection, and the answers its responders got ("result"/"status").
struct ConnectionWatch : QObject {
    QStringList log;
    QList<runtime::Value> infos;
    QList<runtime::Value> results;
    QList<runtime::Value> faults;

    void watch(runtime::NetConnection& connection) {
        connection.addEventListener(runtime::NetStatusEvent::NET_STATUS, this,
                                    &ConnectionWatch::onStatus);
        connection.addEventListener(runtime::IOErrorEvent::IO_ERROR, this,
                                    &ConnectionWatch::onIoError);
    }
    std::shared_ptr<runtime::Responder> responder() {
        return std::make_shared<runtime::Responder>(
            [this](const runtime::Value& v) { log << QStringLiteral("result"), results << v; },
            [this](const runtime::Value& v) { log << QStringLiteral("status"), faults << v; });
    }
    void onStatus(runtime::NetStatusEvent& e) {
        log << e.code();
        infos << e.info();
    }
    void onIoError(runtime::IOErrorEvent& e) { log << QStringLiteral("ioError: ") + e.text(); }

    bool waitFor(const QString& entry, int timeoutMs = 10000) {
        return QTest::qWaitFor([&] { return log.contains(entry); }, timeoutMs);
    }
    bool waitForCount(qsizetype count, int timeoutMs = 10000) {
        return QTest::qWaitFor([&] { return log.size() >= count; }, timeoutMs);
    }
};

// Status codes, metadata and frames of one stream, in arrival order ("meta", "audio", "video").
struct StreamWatch : QObject {
    QStringList codes;
    QStringList order;
    QList<runtime::Value> metaData;
    QList<runtime::MediaFrame> frames;

    void watch(runtime::NetStream& stream) {
        stream.addEventListener(runtime::NetStatusEvent::NET_STATUS, this, &StreamWatch::onStatus);
        QObject::connect(&stream, &runtime::NetStream::metaDataReceived, this,
                         [this](const runtime::Value& v) {
                             metaData << v;
                             order << QStringLiteral("meta");
                         });
        QObject::connect(&stream, &runtime::NetStream::frameReceived, this,
                         [this](const runtime::MediaFrame& f) {
                             frames << f;
                             order << (f.kind == runtime::MediaFrame::Kind::Audio
                                           ? QStringLiteral("audio")
                                           : QStringLiteral("video"));
                         });
    }
    void onStatus(runtime::NetStatusEvent& e) { codes << e.code(); }

    bool waitForCode(const QString& code, int timeoutMs = 10000) {
        return QTest::qWaitFor([&] { return codes.contains(code); }, timeoutMs);
    }
};

// A barrier on a live connection: a call the server answers (with a result, or an error for a
// method it lacks), made from here and waited for. TCP keeps each direction in order and both
// sides handle messages in arrival order, so once the answer is here, whatever this side sent
// before the call has been handled by the server, and whatever the server sent before its answer
// has been handled here. Neither the connection's listeners nor its watch hear of it.
inline bool roundTrip(runtime::NetConnection& connection, int timeoutMs = 10000) {
    auto answered = std::make_shared<bool>(false);
    connection.call(QStringLiteral("roundTrip"),
                    std::make_shared<runtime::Responder>(
                        [answered](const runtime::Value&) { *answered = true; },
                        [answered](const runtime::Value&) { *answered = true; }));
    return QTest::qWaitFor([&] { return *answered; }, timeoutMs);
}

// A media source a test feeds by hand.
class ManualSource : public runtime::MediaSource {
public:
    void push(runtime::MediaFrame::Kind kind, quint32 timestamp, const QByteArray& payload) {
        emit frameReady(runtime::MediaFrame{kind, timestamp, payload});
    }
};

} // namespace testing_support
