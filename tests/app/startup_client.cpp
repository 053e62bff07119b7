// startup_client: the program startup_benchmark starts for the client and for the bare window in
// the client's program. It links what the client links and nothing else, so its start costs
// what the client's does.
// Usage: startup_client --child client|bare --t0 <monotonic ns> --service <web-service address>
#include "app/ZOVANTEAPP_FID_5208396.h"
#include "model/Model.h"
#include "ui/core/units.h"
#include "views_web/ZOVANTEAPP_HOME.h"

#include "tests/app/startup_probe.h"

#include <QApplication>
#include <QTimer>

#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using namespace startup_probe;

int runChild(int argc, char** argv, const QString& kind, qint64 t0, const QString& service) {
    ui::applyWindowScale(ui::screenDpiFromEnvironment());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    FirstPaint firstPaint(t0);
    double started = -1, shown = -1;
    std::unique_ptr<QWidget> window;
    QObject watch;
    if (kind == u"client") {
        app::ZOVANTEAPP_FID_5208396::setServiceAddresses(service, service);
        views_web::ZOVANTEAPP_HOME::setProbeAddress(QUrl(service + u"/"_s));
        model::Model::getModel()->addEventListener(
            model::Model::ACT_280, &watch,
            [&](runtime::Event&) { started = (monotonicNs() - t0) / 1e6; });
        auto client = std::make_unique<app::ZOVANTEAPP_FID_5208396>();
        QObject::connect(client->splashScreen(), &app::SplashScreen::finished, &watch,
                         [&] { shown = (monotonicNs() - t0) / 1e6; });
        window = std::move(client);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(320, 480);
    }
    window->installEventFilter(&firstPaint);
    window->show();
    QTimer::singleShot(3000, &application, [&] {
        reportFigures(firstPaint, started, shown);
        application.quit();
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QString kind, service;
    qint64 t0 = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--child") == 0)
            kind = QString::fromLatin1(argv[i + 1]);
        else if (std::strcmp(argv[i], "--t0") == 0)
            t0 = QByteArray(argv[i + 1]).toLongLong();
        else if (std::strcmp(argv[i], "--service") == 0)
            service = QString::fromLatin1(argv[i + 1]);
    }
    return runChild(argc, argv, kind, t0, service);
}
