// Renders the application's pictures from their drawings, as listed in pictures.txt.
// Usage: make_pictures <drawings dir> <output dir> <list>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

bool render(const QString& drawing, const QString& picture, int width, int height, bool cover) {
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "make_pictures: cannot read %s\n", qPrintable(drawing));
        return false;
    }
    if (cover)
        renderer.setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    QDir().mkpath(QFileInfo(picture).absolutePath());
    if (!image.save(picture, "PNG")) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(picture));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_pictures <drawings dir> <output dir> <list>\n");
        return 2;
    }
    const QDir drawings(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    QFile list(QString::fromLocal8Bit(argv[3]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "make_pictures: cannot read %s\n", argv[3]);
        return 1;
    }
    QTextStream in(&list);
    int failures = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f.size() < 4) {
            std::fprintf(stderr, "make_pictures: bad line: %s\n", qPrintable(line));
            ++failures;
            continue;
        }
        const bool cover = f.size() > 4 && f[4] == QStringLiteral("cover");
        if (!render(drawings.filePath(f[0]), output.filePath(f[1]), f[2].toInt(), f[3].toInt(),
                    cover))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
