#pragma once

#include "ui/media/image_fetch.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <deque>
#include <functional>
#include <optional>

namespace ui {

// Pictures by address, shared by the images that use it: a picture is fetched once, however
// many images ask for it at the same time, and later uses take it from here. It keeps at most
// maxCacheEntries pictures; beyond that the one added longest ago leaves first. Failed fetches
// are not kept.
class ContentCache : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const ImageFetchResult&)>;
    using Ticket = quint64;

    explicit ContentCache(int maxCacheEntries = 100, QObject* parent = nullptr);
    ~ContentCache() override;

    int maxCacheEntries() const { return m_maxEntries; }
    void setMaxCacheEntries(int max);
    int size() const { return int(m_order.size()); }
    void clear();

    std::optional<QImage> cached(const QUrl& url) const;
    // Asks for a picture not in the cache; `done` runs once with the result unless the ticket
    // is cancelled first.
    Ticket load(const QUrl& url, Done done);
    void cancel(Ticket ticket);

private:
    struct Waiter {
        Ticket ticket;
        Done done;
    };
    struct Pending {
        ImageFetch* fetch = nullptr;
        std::vector<Waiter> waiters;
    };
    void finished(const QUrl& url, const ImageFetchResult& result);
    void store(const QUrl& url, const QImage& image);
    void trim();

    int m_maxEntries;
    QHash<QUrl, QImage> m_images;
    std::deque<QUrl> m_order; // oldest first
    QHash<QUrl, Pending> m_pending;
    Ticket m_nextTicket = 1;
};

} // namespace ui
