#pragma once

#include "devservice/demo/demo_data.h"
#include "devservice/http_server.h"

#include <QHash>
#include <QImage>

#include <memory>

// The demo's photo server: host portraits drawn by the service itself, served as JPEG at
// "/A_PH/<host id>/<n>-<width>x<height>.jpg" (n counts the host's photos from 1).
namespace devservice::demo {

class DemoPhotos {
public:
    static constexpr int kMaxSide = 1024;

    explicit DemoPhotos(DemoData& data)
        : m_data(data) {}

    void serve(const HttpRequest& request, const std::shared_ptr<HttpReply>& reply);

    // A portrait of `host`; `variant` changes the backdrop and the pose a little.
    static QImage portrait(const DemoHost& host, int variant, QSize size);

private:
    DemoData& m_data;
    QHash<QByteArray, QByteArray> m_jpegs; // by path
};

} // namespace devservice::demo
