#pragma once

// A photo server on loopback for the host rows: a host id beginning with "missing" answers
// 404, one beginning with "slow" is held without an answer until release(), one beginning with
// "huge" gets a small PNG file of a 4096 × 4096 picture, any other gets a small picture drawn in
// a colour of its own. Every request is counted by path.
#include "devservice/http_server.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace host_list_test {

class PhotoServer {
public:
    PhotoServer()
        : m_http([this](const devservice::HttpRequest& request,
                        std::shared_ptr<devservice::HttpReply> reply) { serve(request, reply); }) {}

    bool listen() { return m_http.listen(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_http.port()); }
    int hits(const QString& path) const { return m_hits.value(path.toUtf8()); }
    int totalHits() const {
        int total = 0;
        for (int n : m_hits)
            total += n;
        return total;
    }
    // Answers the held requests with a picture.
    void release() {
        for (const auto& reply : m_held)
            reply->send({200, "image/jpeg", picture(0x336699)});
        m_held.clear();
    }

    static QByteArray picture(quint32 colour) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(colour));
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(18, 8, 24, 24));
        painter.drawRoundedRect(QRect(10, 36, 40, 30), 12, 12);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }

    // One colour over 4096 × 4096 pixels: a file of a few dozen kilobytes, 64 MiB decoded.
    static const QByteArray& hugePicture() {
        static const QByteArray bytes = [] {
            QImage image(4096, 4096, QImage::Format_RGB32);
            image.fill(QColor::fromRgb(0x336699));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return png;
        }();
        return bytes;
    }

private:
    void serve(const devservice::HttpRequest& request,
               const std::shared_ptr<devservice::HttpReply>& reply) {
        ++m_hits[request.path];
        const QList<QByteArray> parts = request.path.split('/');
        const QByteArray id = parts.size() > 2 ? parts[2] : QByteArray();
        if (id.startsWith("missing")) {
            reply->send({404, "text/plain", "no such picture"});
        } else if (id.startsWith("slow")) {
            m_held.push_back(reply);
        } else if (id.startsWith("huge")) {
            reply->send({200, "image/png", hugePicture()});
        } else {
            const quint32 colour = 0x404040 + (qHash(id) & 0x7F7F7F);
            reply->send({200, "image/jpeg", picture(colour)});
        }
    }

    devservice::HttpServer m_http;
    QHash<QByteArray, int> m_hits;
    std::vector<std::shared_ptr<devservice::HttpReply>> m_held;
};

} // namespace host_list_test
