// The web engine keeps the user's terminal quiet: a page shown (one that writes to its console)
// leaves nothing of the engine's own on the program's standard error, unless its log is asked for
// with ZOVANTE_WEB_ENGINE_LOG=1. The page is shown by this suite run again as a child process,
// whose standard error is read whole.
#include "ui/web/stage_web_view.h"

#include "devservice/http_server.h"

#include "tests/support/wait_until.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const char* const kChildVariable = "ZOVANTE_WEB_OUTPUT_CHILD";

// In the child only: shows a page that writes to its console and then moves on, and ends once
// the next page has loaded (what the first one wrote has reached the client by then).
TEST(WebEngineOutputChild, ShowsAPageThatWritesToItsConsole) {
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "run by WebEngineOutput in a child process";
    devservice::HttpServer server([](const devservice::HttpRequest& r,
                                     std::shared_ptr<devservice::HttpReply> reply) {
        if (r.path == "/done") {
            reply->send({200, "text/html", "<html><body>done</body></html>"});
            return;
        }
        reply->send({200, "text/html",
                     "<html><body>console<script>console.log('console-probe log');"
                     " console.warn('console-probe warning'); console.error('console-probe error');"
                     " window.onload = function() { location.href = '/done'; };"
                     "</script></body></html>"});
    });
    ASSERT_TRUE(server.listen());
    ui::StageWebView view;
    QObject context;
    bool done = false;
    view.addEventListener(ui::StageWebView::COMPLETE, &context, [&](runtime::Event&) {
        done = QUrl(view.location()).path() == u"/done"_s;
    });
    view.loadURL(u"http://127.0.0.1:%1/"_s.arg(server.port()));
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 120000));
}

struct ChildRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
    QStringList errorLines;
};

ChildRun runChild(bool logAsked) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), u"1"_s);
    if (logAsked)
        environment.insert(u"ZOVANTE_WEB_ENGINE_LOG"_s, u"1"_s);
    else
        environment.remove(u"ZOVANTE_WEB_ENGINE_LOG"_s);
    child.setProcessEnvironment(environment);
    ChildRun run;
    QObject::connect(&child, &QProcess::finished, &child, [&] { run.finished = true; });
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=WebEngineOutputChild.*"_s});
    if (!testing_support::waitUntil([&] { return run.finished; }, 180000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    run.errorLines = QString::fromLocal8Bit(child.readAllStandardError()).split(u'\n');
    return run;
}

// The engine's lines: its Qt categories, the page's console, the engine's start-up notices and
// Chromium's own log lines ("[pid:tid:date/time.micro:LEVEL:file(line)] ...").
QStringList engineLines(const QStringList& lines) {
    static const QRegularExpression chromium(u"^\\[\\d+:\\d+:\\d+/\\d+\\.\\d+:"_s);
    QStringList found;
    for (const QString& line : lines) {
        if (line.startsWith(u"qt.webengine"_s) || line.startsWith(u"js:"_s) ||
            line.contains(u"console-probe"_s) || line.contains(u"Sandboxing disabled"_s) ||
            line.contains(chromium))
            found << line;
    }
    return found;
}

TEST(WebEngineOutput, APageShownLeavesTheTerminalQuiet) {
    const ChildRun quiet = runChild(false);
    ASSERT_TRUE(quiet.finished);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output.toStdString();
    EXPECT_TRUE(quiet.output.contains(u"[  PASSED  ] 1 test"_s)) << quiet.output.toStdString();
    EXPECT_EQ(engineLines(quiet.errorLines), QStringList())
        << quiet.errorLines.join(u'\n').toStdString();

    // Asked for, the engine's log and the page's console are there.
    const ChildRun logged = runChild(true);
    ASSERT_TRUE(logged.finished);
    EXPECT_EQ(logged.exitCode, 0) << logged.output.toStdString();
    const QStringList lines = engineLines(logged.errorLines);
    EXPECT_TRUE(lines.filter(u"console-probe error"_s).size() == 1)
        << lines.join(u'\n').toStdString();
    EXPECT_FALSE(lines.filter(QRegularExpression(u"^qt\\.webengine"_s)).isEmpty())
        << lines.join(u'\n').toStdString();
}

} // namespace
