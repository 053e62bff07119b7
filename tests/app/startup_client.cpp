// startup_client: the client as startup_benchmark starts it. It links what the client links and
// nothing else, and starts as the client's main does, so its start costs what the client's does.
// Its first frame is the splash picture on screen; it reports its figures once the first screen
// has been on view for a while, idle.
// Usage: startup_client --t0 <monotonic ns> --service <web-service address>
#include "app/ZOVANTEAPP_FID_5208396.h"
#include "model/Model.h"
#include "ui/core/units.h"
#include "views_web/ZOVANTEAPP_HOME.h"

#include "tests/app/startup_probe.h"

#include <QTimer>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

using namespace startup_probe;

// How long the first screen stays on view before the figures are taken (the anchor waits as
// long after its text is on view).
constexpr int kIdleAfterShownMs = 2000;
// The figures are taken by then even when the first screen never came.
constexpr int kLatestReportMs = 15000;

} // namespace

int main(int argc, char** argv) {
    QString service;
    qint64 t0 = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--t0") == 0)
            t0 = QByteArray(argv[i + 1]).toLongLong();
        else if (std::strcmp(argv[i], "--service") == 0)
            service = QString::fromLatin1(argv[i + 1]);
    }
    ui::applyWindowScale(ui::screenDpiFromEnvironment());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ProbeApplication application(argc, argv, t0);
    QApplication::setApplicationName(u"zovante"_s);

    double started = -1, shown = -1;
    QObject watch;
    auto report = [&] {
        reportFigures(application, started, shown);
        application.quit();
    };
    app::ZOVANTEAPP_FID_5208396::setServiceAddresses(service, service);
    views_web::ZOVANTEAPP_HOME::setProbeAddress(QUrl(service + u"/"_s));
    model::Model::getModel()->addEventListener(model::Model::ACT_280, &watch, [&](runtime::Event&) {
        started = (monotonicNs() - t0) / 1e6;
    });
    app::ZOVANTEAPP_FID_5208396 client;
    QObject::connect(client.splashScreen(), &app::SplashScreen::painted, &watch,
                     [&] { application.framePainted(); });
    QObject::connect(client.splashScreen(), &app::SplashScreen::finished, &watch, [&] {
        shown = (monotonicNs() - t0) / 1e6;
        QTimer::singleShot(kIdleAfterShownMs, &watch, report);
    });
    QTimer::singleShot(kLatestReportMs, &watch, report);
    client.show();
    return QApplication::exec();
}
