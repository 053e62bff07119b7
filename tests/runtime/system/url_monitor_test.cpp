// The reachability probe against the devservice's HTTP server on loopback: the service answers,
// answers with errors, hangs or goes away, and the monitor reports what changed.
#include "devservice/http_server.h"
#include "runtime/manual_scheduler.h"
#include "runtime/system/native_application.h"
#include "runtime/system/status_event.h"
#include "runtime/system/url_monitor.h"

#include "tests/support/network_replies.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using runtime::URLMonitor;

namespace {

// A service whose answer the test decides: a status, or none at all.
class ProbeTarget {
public:
    int status = 200;
    bool hang = false;
    QStringList requests; // "METHOD path"

    ProbeTarget() {
        m_server = std::make_unique<devservice::HttpServer>(
            [this](const devservice::HttpRequest& request,
                   std::shared_ptr<devservice::HttpReply> reply) {
                requests << QString::fromLatin1(request.method + ' ' + request.path);
                if (hang)
                    m_hanging.push_back(std::move(reply));
                else
                    reply->send({status, "text/html", "<html></html>"});
            });
        m_server->listen(0);
        m_url = QUrl(u"http://127.0.0.1:%1/"_s.arg(m_server->port()));
    }
    QUrl url() const { return m_url; }
    // The service goes away: its port refuses connections.
    void shutDown() {
        m_hanging.clear();
        m_server.reset();
    }

private:
    std::unique_ptr<devservice::HttpServer> m_server;
    std::vector<std::shared_ptr<devservice::HttpReply>> m_hanging;
    QUrl m_url;
};

// The status codes a monitor reported, in order.
struct StatusWatch : QObject {
    QStringList codes;
    explicit StatusWatch(URLMonitor& monitor) {
        monitor.addEventListener(runtime::StatusEvent::STATUS, this, [this](runtime::Event& e) {
            codes << static_cast<runtime::StatusEvent&>(e).code();
        });
    }
    bool waitForCount(qsizetype count, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return codes.size() >= count; }, timeoutMs);
    }
};

void networkChange() {
    runtime::NativeApplication::nativeApplication()->simulateNetworkChange();
}

TEST(URLMonitorTest, ReportsAvailabilityAtStartThenOnlyChangesOnNetworkChanges) {
    testing_support::NetworkReplies probes;
    ProbeTarget target;
    URLMonitor monitor(target.url());
    StatusWatch watch(monitor);
    EXPECT_FALSE(monitor.available());
    EXPECT_FALSE(monitor.running());

    monitor.start();
    ASSERT_TRUE(watch.waitForCount(1));
    EXPECT_EQ(watch.codes, QStringList({URLMonitor::kAvailable}));
    EXPECT_TRUE(monitor.available());
    EXPECT_TRUE(monitor.lastStatusUpdate().isValid());
    EXPECT_EQ(target.requests, QStringList({u"HEAD /"_s}));

    // The same answer again is no news.
    networkChange();
    ASSERT_TRUE(QTest::qWaitFor([&] { return target.requests.size() == 2; }, 5000));
    ASSERT_TRUE(probes.waitUntilAllEnded()); // its answer has been handled
    EXPECT_EQ(watch.codes.size(), 1);

    target.status = 503;
    networkChange();
    ASSERT_TRUE(watch.waitForCount(2));
    EXPECT_EQ(watch.codes.last(), URLMonitor::kUnavailable);
    EXPECT_FALSE(monitor.available());

    target.status = 200;
    networkChange();
    ASSERT_TRUE(watch.waitForCount(3));
    EXPECT_EQ(watch.codes.last(), URLMonitor::kAvailable);

    // Stopped, it neither probes nor reports; started again, it reports even an unchanged state.
    monitor.stop();
    networkChange();
    ASSERT_TRUE(probes.waitUntilAllEnded()); // a probe would have asked the service first
    EXPECT_EQ(target.requests.size(), 4);
    monitor.start();
    ASSERT_TRUE(watch.waitForCount(4));
    EXPECT_EQ(watch.codes.last(), URLMonitor::kAvailable);
}

TEST(URLMonitorTest, OnlyAcceptableStatusCodesMeanAvailable) {
    const struct {
        int status;
        bool available;
    } cases[] = {{200, true},  {204, true},  {206, true}, {201, false},
                 {404, false}, {500, false}, {503, false}};
    for (const auto& c : cases) {
        ProbeTarget target;
        target.status = c.status;
        URLMonitor monitor(target.url());
        StatusWatch watch(monitor);
        monitor.start();
        ASSERT_TRUE(watch.waitForCount(1)) << c.status;
        EXPECT_EQ(monitor.available(), c.available) << c.status;
    }

    // The application may accept other codes.
    ProbeTarget target;
    target.status = 201;
    URLMonitor monitor(target.url(), {201});
    StatusWatch watch(monitor);
    monitor.start();
    ASSERT_TRUE(watch.waitForCount(1));
    EXPECT_TRUE(monitor.available());
}

TEST(URLMonitorTest, AServiceThatIsGoneOrHangsIsUnavailable) {
    const auto timeout = URLMonitor::probeTimeout();
    URLMonitor::setProbeTimeout(std::chrono::milliseconds(300));

    ProbeTarget target;
    URLMonitor monitor(target.url());
    StatusWatch watch(monitor);
    monitor.start();
    ASSERT_TRUE(watch.waitForCount(1));

    target.hang = true;
    networkChange();
    ASSERT_TRUE(watch.waitForCount(2));
    EXPECT_EQ(watch.codes.last(), URLMonitor::kUnavailable);

    target.hang = false;
    networkChange();
    ASSERT_TRUE(watch.waitForCount(3));
    EXPECT_EQ(watch.codes.last(), URLMonitor::kAvailable);

    target.shutDown();
    networkChange();
    ASSERT_TRUE(watch.waitForCount(4));
    EXPECT_EQ(watch.codes.last(), URLMonitor::kUnavailable);
    URLMonitor::setProbeTimeout(timeout);
}

TEST(URLMonitorTest, PollsEveryIntervalOfTheSchedulersClock) {
    runtime::ManualScheduler clock; // installed while it lives
    testing_support::NetworkReplies probes;
    ProbeTarget target;
    {
        URLMonitor monitor(target.url());
        monitor.setPollInterval(30000);
        StatusWatch watch(monitor);
        monitor.start();
        ASSERT_TRUE(watch.waitForCount(1));

        target.status = 500;
        clock.advance(29999);
        ASSERT_TRUE(probes.waitUntilAllEnded()); // a probe would have asked the service first
        EXPECT_EQ(target.requests.size(), 1);
        clock.advance(1);
        ASSERT_TRUE(watch.waitForCount(2));
        EXPECT_EQ(watch.codes.last(), URLMonitor::kUnavailable);
        EXPECT_EQ(target.requests.size(), 2);

        // An interval of 0 ends the polling.
        monitor.setPollInterval(0);
        clock.advance(60000);
        ASSERT_TRUE(probes.waitUntilAllEnded()); // a probe would have asked the service first
        EXPECT_EQ(target.requests.size(), 2);
    }
}

// A poll that falls due while the last probe still waits for its answer starts no other: a
// hanging service gets one probe at a time, however often the interval passes.
TEST(URLMonitorTest, PollsNeverStackProbesOnAHangingService) {
    runtime::ManualScheduler clock;
    testing_support::NetworkReplies probes;
    ProbeTarget target;
    URLMonitor monitor(target.url());
    monitor.setPollInterval(10000);
    StatusWatch watch(monitor);
    monitor.start();
    ASSERT_TRUE(watch.waitForCount(1));

    target.hang = true;
    clock.advance(10000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return target.requests.size() == 2; }, 5000));
    for (int tick = 0; tick < 3; ++tick) {
        clock.advance(10000);
        EXPECT_EQ(probes.alive(), 1) << "tick " << tick; // the hanging probe, no other
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    target.shutDown(); // the hanging answer ends: the probe fails
    ASSERT_TRUE(watch.waitForCount(2));
    EXPECT_EQ(watch.codes.last(), URLMonitor::kUnavailable);
    EXPECT_EQ(target.requests.size(), 2);
}

TEST(URLMonitorTest, WhatTheApplicationKnowsIsReportedLikeAProbe) {
    URLMonitor monitor(QUrl(u"http://127.0.0.1:9/"_s));
    StatusWatch watch(monitor);
    monitor.setAvailable(false); // unchanged: nothing to tell
    monitor.setAvailable(true);
    monitor.setAvailable(true);
    EXPECT_EQ(watch.codes, QStringList({URLMonitor::kAvailable}));
}

} // namespace
