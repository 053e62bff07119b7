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
// maxCacheEntries pictures and at most maxCacheBytes of decoded pixels, whichever is reached
// first; beyond that the one added longest ago leaves first, and a picture larger than the whole
// byte limit is handed out but not kept. Failed fetches are not kept. With a decode size,
// larger pictures are decoded down to the size they are shown at.
class ContentCache : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const ImageFetchResult&)>;
    using Ticket = quint64;

    static constexpr qint64 kDefaultMaxBytes = 64 * 1024 * 1024;

    explicit ContentCache(int maxCacheEntries = 100, QObject* parent = nullptr);
    ~ContentCache() override;

    int maxCacheEntries() const { return m_maxEntries; }
    void setMaxCacheEntries(int max);
    qint64 maxCacheBytes() const { return m_maxBytes; }
    void setMaxCacheBytes(qint64 max);
    // The pixel size the cache's pictures are shown at (device pixels); pictures fetched from
    // now on are decoded no larger than needed to cover it. Invalid: decoded at their own size.
    QSize decodeSize() const { return m_decodeSize; }
    void setDecodeSize(QSize size) { m_decodeSize = size; }
    int size() const { return int(m_order.size()); }
    // The decoded bytes of the pictures kept.
    qint64 bytes() const { return m_bytes; }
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
    qint64 m_maxBytes = kDefaultMaxBytes;
    qint64 m_bytes = 0;
    QSize m_decodeSize;
    QHash<QUrl, QImage> m_images;
    std::deque<QUrl> m_order; // oldest first
    QHash<QUrl, Pending> m_pending;
    Ticket m_nextTicket = 1;
};

} // namespace ui
