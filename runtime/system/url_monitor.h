#pragma once

#include "runtime/event_dispatcher.h"

#include <QDateTime>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkReply;

namespace runtime {

class NativeApplication;
class Timer;

// Watches whether an HTTP or HTTPS service answers: a probe request (HEAD) whose answer's
// status is one of the acceptable codes means "available". The monitor probes when it starts,
// whenever the platform reports a change of network (NativeApplication "networkChange") and,
// with a poll interval, every interval while no probe is on its way. It reports a StatusEvent
// "status" with the code "Service.available" or "Service.unavailable": after a start always, later
// only when the availability changed.
class URLMonitor : public QObject, public EventDispatcher {
    Q_OBJECT
public:
    inline static const QString kAvailable = QStringLiteral("Service.available");
    inline static const QString kUnavailable = QStringLiteral("Service.unavailable");

    // The codes a probe answer may have when none are given: 200, 202, 204, 205, 206.
    static QList<int> defaultAcceptableStatusCodes();

    explicit URLMonitor(QUrl url, QList<int> acceptableStatusCodes = {}, QObject* parent = nullptr);
    ~URLMonitor() override;

    const QUrl& url() const { return m_url; }
    const QList<int>& acceptableStatusCodes() const { return m_acceptable; }
    void setAcceptableStatusCodes(QList<int> codes) { m_acceptable = std::move(codes); }

    // False until a probe (or the application) says otherwise.
    bool available() const { return m_available; }
    // What the application knows from elsewhere (a request just failed or succeeded); it is
    // reported like a probe's result.
    void setAvailable(bool available);
    QDateTime lastStatusUpdate() const { return m_lastStatusUpdate; }

    // Milliseconds between probes while running; 0 (the default) probes only at start and on
    // network changes.
    double pollInterval() const { return m_pollInterval; }
    void setPollInterval(double milliseconds);

    bool running() const { return m_running; }
    // A probe is on its way; its answer may still change the availability.
    bool probing() const { return !m_probe.isNull(); }
    void start();
    void stop();

    // How long a probe may take before it counts as "unavailable" (10 s; tests shorten it).
    static void setProbeTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds probeTimeout();

private:
    void checkStatus();
    void probeFinished(QNetworkReply* reply);
    void restartPolling();

    QUrl m_url;
    QList<int> m_acceptable;
    bool m_available = false;
    bool m_notifyRegardless = false;
    bool m_running = false;
    double m_pollInterval = 0;
    QDateTime m_lastStatusUpdate;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_probe;
    std::unique_ptr<Timer> m_pollTimer;
    QPointer<NativeApplication> m_application;
    EventDispatcher::ListenerId m_networkListener = 0;
};

} // namespace runtime
