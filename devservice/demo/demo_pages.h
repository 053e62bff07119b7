#pragma once

#include "devservice/demo/demo_data.h"
#include "devservice/http_server.h"

#include <memory>

class QUrlQuery;

// The demo's web pages on the web-service host: the site's front page (also the reachability
// probe's target), points purchase, the terms, the application's help and the update page.
namespace devservice::demo {

class DemoPages {
public:
    explicit DemoPages(DemoData& data)
        : m_data(data) {}

    void serve(const HttpRequest& request, const std::shared_ptr<HttpReply>& reply);

private:
    QByteArray paymentPage(const QUrlQuery& query) const;
    QByteArray paymentDone(const QUrlQuery& query);

    DemoData& m_data;
};

} // namespace devservice::demo
