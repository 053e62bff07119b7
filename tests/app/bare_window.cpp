// bare_window: the anchor of startup_benchmark, a process that links nothing but Qt Widgets and
// shows, in a plain window of the client's size, the Chinese texts of the client's first screen
// (the guest's main menu) in the client's font and weight (that screen's texts are all bold), so
// that the fonts' cost counts on both sides. Its first frame is that text on screen; it reports its
// figures after the text has been on view as long as the client's first screen is before the client
// reports. Usage: bare_window --t0 <monotonic ns>
#include "tests/app/startup_probe.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// As long as startup_client waits after its first screen shows.
constexpr int kIdleAfterShownMs = 2000;

// A text of the first screen: its pixel size, and the box it is drawn in (all its texts are
// bold).
struct Line {
    QString text;
    int pixelSize;
    QRect box;
};

// The guest's main menu: the title bar (title, version), the guest's row, the section captions
// and the rows.
const QList<Line> kFirstScreen = {
    {u"主目錄"_s, 18, {0, 0, 170, 44}},        {u"v0.0.53"_s, 13, {170, 0, 90, 44}},
    {u"訪客6190646"_s, 20, {42, 44, 200, 44}}, {u"點數:0點"_s, 14, {240, 44, 75, 44}},
    {u"主持人列表"_s, 13, {10, 90, 200, 24}},  {u"目前在線主持人"_s, 20, {42, 116, 270, 44}},
    {u"其他"_s, 13, {10, 162, 200, 24}},       {u"註冊帳號"_s, 20, {42, 188, 270, 44}},
    {u"登入帳號"_s, 20, {42, 234, 270, 44}},   {u"使用說明"_s, 20, {42, 280, 270, 44}},
};

class FirstScreenText : public QWidget {
public:
    explicit FirstScreenText(startup_probe::ProbeApplication& application)
        : m_application(application) {
        resize(320, 480);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x313949));
        painter.setPen(Qt::white);
        for (const Line& line : kFirstScreen) {
            QFont font;
            // The client's "_sans": one face for Latin and CJK texts alike.
            font.setFamilies(
                {u"Noto Sans CJK TC"_s, u"Noto Sans"_s, u"DejaVu Sans"_s, u"sans-serif"_s});
            font.setPixelSize(line.pixelSize);
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(line.box, Qt::AlignLeft | Qt::AlignVCenter, line.text);
        }
        m_application.framePainted();
    }

private:
    startup_probe::ProbeApplication& m_application;
};

} // namespace

int main(int argc, char** argv) {
    qint64 t0 = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--t0") == 0)
            t0 = QByteArray(argv[i + 1]).toLongLong();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    startup_probe::ProbeApplication application(argc, argv, t0);
    FirstScreenText window(application);
    window.show();
    application.onFirstFrame = [&] {
        QTimer::singleShot(kIdleAfterShownMs, &application, [&] {
            const double shown = application.firstFrameMs;
            startup_probe::reportFigures(application, shown, shown);
            application.quit();
        });
    };
    return QApplication::exec();
}
