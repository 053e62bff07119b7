/*
 * Turns HEAD probes of one URL into availability events. start(), a network change and the poll
 * timer all lead to checkStatus(), which sends a request and keeps its reply in m_probe. When that
 * reply finishes, probeFinished() judges the status code and passes the result to setAvailable(),
 * which dispatches the event. m_probe names the one reply whose answer counts, so clearing or
 * replacing it disowns the earlier one. stop() takes down the listener, the timer and the probe,
 * and runs on destruction too.
 */
#include "runtime/system/url_monitor.h"

#include "runtime/net/drop_reply.h"
#include "runtime/system/native_application.h"
#include "runtime/system/status_event.h"
#include "runtime/timer.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace runtime {

namespace {

// Shared by all monitors and read when a probe is sent, so a change does not reach a probe already
// on its way.
std::chrono::milliseconds g_probeTimeout{10000};

} // namespace

QList<int> URLMonitor::defaultAcceptableStatusCodes() {
    return {200, 202, 204, 205, 206};
}

void URLMonitor::setProbeTimeout(std::chrono::milliseconds timeout) {
    g_probeTimeout = timeout;
}

std::chrono::milliseconds URLMonitor::probeTimeout() {
    return g_probeTimeout;
}

URLMonitor::URLMonitor(QUrl url, QList<int> acceptableStatusCodes, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_acceptable(acceptableStatusCodes.isEmpty() ? defaultAcceptableStatusCodes()
                                                   : std::move(acceptableStatusCodes)) {}

URLMonitor::~URLMonitor() {
    stop();
}

void URLMonitor::setAvailable(bool available) {
    if (!m_notifyRegardless && available == m_available)
        return;
    // Flag and state change before the dispatch: a listener reads the new values, and one that
    // reports the same availability again causes no second event.
    m_notifyRegardless = false;
    m_available = available;
    m_lastStatusUpdate = QDateTime::currentDateTimeUtc();
    dispatchEvent(std::make_shared<StatusEvent>(available ? kAvailable : kUnavailable,
                                                QStringLiteral("status")));
}

void URLMonitor::setPollInterval(double milliseconds) {
    // Negative values and NaN fail the comparison and become 0, which turns polling off.
    m_pollInterval = milliseconds > 0 ? milliseconds : 0;
    if (m_running)
        restartPolling();
}

void URLMonitor::start() {
    if (m_running)
        return;
    // Set before checkStatus() below, which returns at once while this is false.
    m_running = true;
    m_notifyRegardless = true; // the first result after a start is reported, changed or not
    m_application = NativeApplication::nativeApplication();
    m_application->hasNetworkChangeHints(); // loads the platform's hints when there are any
    m_networkListener = m_application->addEventListener(NativeApplication::NETWORK_CHANGE, this,
                                                        [this](Event&) { checkStatus(); });
    restartPolling();
    checkStatus();
}

void URLMonitor::stop() {
    if (!m_running)
        return;
    m_running = false;
    if (m_application)
        m_application->removeEventListener(NativeApplication::NETWORK_CHANGE, m_networkListener);
    m_pollTimer.reset();
    if (m_probe) {
        QNetworkReply* probe = m_probe;
        // Cleared before the drop, so that a finished signal raised by it finds no match in
        // probeFinished() and reports nothing.
        m_probe = nullptr;
        dropReply(probe);
    }
}

void URLMonitor::restartPolling() {
    m_pollTimer.reset();
    if (m_pollInterval <= 0)
        return;
    m_pollTimer = std::make_unique<Timer>(m_pollInterval);
    m_pollTimer->addEventListener(TimerEvent::TIMER, this, [this](Event&) {
        // One probe at a time: a poll never stacks a probe on one still on its way (it ends
        // within the probe timeout, so the next poll tests again).
        if (!m_probe)
            checkStatus();
    });
    m_pollTimer->start();
}

// A new probe replaces one still on its way: only the newest answer counts.
void URLMonitor::checkStatus() {
    if (!m_running)
        return;
    if (m_probe) {
        QNetworkReply* old = m_probe;
        m_probe = nullptr;
        dropReply(old);
    }
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(int(g_probeTimeout.count()));
    QNetworkReply* reply = m_network.head(request);
    m_probe = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { probeFinished(reply); });
}

void URLMonitor::probeFinished(QNetworkReply* reply) {
    reply->deleteLater();
    // The reply is already due for deletion at this point, so a disowned one that still finishes
    // is freed as well.
    if (reply != m_probe)
        return; // replaced or stopped
    m_probe = nullptr;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A probe that got no HTTP answer, such as a refused connection, carries no status attribute
    // and counts as unavailable, as does a 404 with the default codes.
    setAvailable(status.isValid() && m_acceptable.contains(status.toInt()));
}

} // namespace runtime
