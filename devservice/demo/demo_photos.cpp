#include "devservice/demo/demo_photos.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace devservice::demo {

using namespace Qt::StringLiterals;

namespace {

const QColor kSkin(0xf3, 0xd2, 0xb8);
const QColor kFeatures(0x3a, 0x2a, 0x24);
const QColor kBlush(0xf2, 0x9e, 0xa8, 150);

// Clothes take a colour of their own from the host id, so neighbours in a list differ.
QColor clothes(const DemoHost& host) {
    return QColor::fromHsv(int(qHash(host.id) % 360), 120, 200);
}

// The portrait on a 100 x 100 canvas.
void drawPortrait(QPainter& p, const DemoHost& host, int variant) {
    const QColor backdrop = host.backdrop.isValid() ? host.backdrop : QColor(0xcc, 0xcc, 0xcc);
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, backdrop.lighter(110 + 10 * (variant % 3)));
    sky.setColorAt(1, backdrop.darker(115 + 5 * (variant % 4)));
    p.fillRect(QRectF(0, 0, 100, 100), sky);

    const double tilt = variant % 2 == 0 ? 0 : (variant % 4 == 1 ? 6 : -6);
    p.translate(50, 55);
    p.rotate(tilt);
    p.translate(-50, -55);
    p.setPen(Qt::NoPen);
    const QColor hair = host.hair.isValid() ? host.hair : QColor(0x30, 0x20, 0x18);

    p.setBrush(hair); // hair behind the head, down to the shoulders
    p.drawRoundedRect(QRectF(26, 20, 48, 58), 22, 22);
    p.setBrush(clothes(host));
    p.drawEllipse(QRectF(14, 78, 72, 44));
    p.setBrush(kSkin.darker(108));
    p.drawRect(QRectF(43, 62, 14, 18));
    p.setBrush(kSkin);
    p.drawEllipse(QRectF(32, 26, 36, 44));

    QPainterPath fringe; // the hair over the forehead
    fringe.moveTo(30, 46);
    fringe.cubicTo(28, 18, 72, 14, 70, 46);
    fringe.cubicTo(62, 34, 48, 30, 40, 36);
    fringe.cubicTo(36, 40, 33, 43, 30, 46);
    p.setBrush(hair);
    p.drawPath(fringe);

    p.setBrush(kFeatures);
    p.drawEllipse(QRectF(40, 46, 5, 6));
    p.drawEllipse(QRectF(55, 46, 5, 6));
    p.setBrush(kBlush);
    p.drawEllipse(QRectF(36, 54, 8, 4));
    p.drawEllipse(QRectF(56, 54, 8, 4));
    QPen smile(QColor(0xb0, 0x50, 0x50), 1.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(smile);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(44, 55, 12, 8), 200 * 16, 140 * 16);
}

} // namespace

QImage DemoPhotos::portrait(const DemoHost& host, int variant, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Square art, scaled to cover the picture and centred.
    const double scale = std::max(size.width(), size.height()) / 100.0;
    p.translate((size.width() - 100 * scale) / 2, (size.height() - 100 * scale) / 2);
    p.scale(scale, scale);
    drawPortrait(p, host, variant);
    return image;
}

void DemoPhotos::serve(const HttpRequest& request, const std::shared_ptr<HttpReply>& reply) {
    if (request.method != "GET" && request.method != "HEAD") {
        reply->send({405, "text/plain", "GET photos here\n"});
        return;
    }
    static const QRegularExpression pattern(
        u"^/A_PH/([A-Za-z0-9_-]{1,32})/([0-9]{1,2})-([0-9]{1,4})x([0-9]{1,4})\\.jpg$"_s);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(request.path));
    const DemoHost* host = match.hasMatch() ? m_data.host(match.captured(1)) : nullptr;
    const int variant = match.captured(2).toInt();
    const QSize size(match.captured(3).toInt(), match.captured(4).toInt());
    if (!host || variant < 1 || variant > std::max(host->photoCount, 1) || size.width() < 1 ||
        size.height() < 1 || size.width() > kMaxSide || size.height() > kMaxSide) {
        reply->send({404, "text/plain", "no such photo\n"});
        return;
    }
    auto cached = m_jpegs.constFind(request.path);
    if (cached == m_jpegs.cend()) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        portrait(*host, variant, size).save(&buffer, "JPEG", 88);
        cached = m_jpegs.insert(request.path, jpeg);
    }
    reply->send({200, "image/jpeg", *cached});
}

} // namespace devservice::demo
