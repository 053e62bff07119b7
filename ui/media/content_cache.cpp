/*
 * Joins requests for one address into a single fetch and keeps decoded pictures within an entry
 * limit and a byte limit. load adds a waiter to the address's pending entry; finished removes that
 * entry, stores a good picture and then calls the waiters. m_images, m_order and m_bytes describe
 * the same pictures and must change together.
 */
#include "ui/media/content_cache.h"

namespace ui {

ContentCache::ContentCache(int maxCacheEntries, QObject* parent)
    : QObject(parent)
    , m_maxEntries(std::max(0, maxCacheEntries)) {}

ContentCache::~ContentCache() {
    for (const Pending& p : std::as_const(m_pending))
        delete p.fetch;
}

void ContentCache::setMaxCacheEntries(int max) {
    m_maxEntries = std::max(0, max);
    trim();
}

void ContentCache::setMaxCacheBytes(qint64 max) {
    m_maxBytes = std::max<qint64>(0, max);
    trim();
}

void ContentCache::clear() {
    m_images.clear();
    m_order.clear();
    m_bytes = 0;
}

std::optional<QImage> ContentCache::cached(const QUrl& url) const {
    auto it = m_images.constFind(url);
    if (it == m_images.constEnd())
        return std::nullopt;
    return *it;
}

ContentCache::Ticket ContentCache::load(const QUrl& url, Done done) {
    // Tickets start at 1, so a caller can use 0 for no request.
    const Ticket ticket = m_nextTicket++;
    Pending& pending = m_pending[url];
    pending.waiters.push_back({ticket, std::move(done)});
    if (!pending.fetch) {
        pending.fetch = new ImageFetch(
            url, [this, url](const ImageFetchResult& r) { finished(url, r); }, this, m_decodeSize);
    }
    return ticket;
}

void ContentCache::cancel(Ticket ticket) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        auto& waiters = it->waiters;
        const auto before = waiters.size();
        std::erase_if(waiters, [ticket](const Waiter& w) { return w.ticket == ticket; });
        if (waiters.size() == before)
            continue;
        if (waiters.empty()) { // nobody waits for it any more
            it->fetch->deleteLater();
            it->fetch->cancel();
            m_pending.erase(it);
        }
        return;
    }
}

void ContentCache::finished(const QUrl& url, const ImageFetchResult& result) {
    auto it = m_pending.find(url);
    if (it == m_pending.end())
        return;
    // Taken out before the callbacks run: a load of the same address from one of them starts a new
    // fetch and leaves this list alone.
    Pending pending = std::move(*it);
    m_pending.erase(it);
    pending.fetch->deleteLater();
    if (result.ok())
        store(url, result.image);
    for (const Waiter& w : pending.waiters)
        w.done(result);
}

void ContentCache::store(const QUrl& url, const QImage& image) {
    // Letting in a picture above the byte limit would make trim drop everything older and then the
    // picture itself.
    if (m_maxEntries == 0 || image.sizeInBytes() > m_maxBytes)
        return;
    if (auto it = m_images.find(url); it != m_images.end()) {
        // A replaced picture keeps its place in m_order; its old bytes go now and the new ones are
        // added below.
        m_bytes -= it->sizeInBytes();
        *it = image;
    } else {
        m_order.push_back(url);
        m_images.insert(url, image);
    }
    m_bytes += image.sizeInBytes();
    trim();
}

void ContentCache::trim() {
    // With a limit of 2 and A, B, C in m_order, A leaves. Reading a picture does not renew its
    // place.
    while (!m_order.empty() && (int(m_order.size()) > m_maxEntries || m_bytes > m_maxBytes)) {
        m_bytes -= m_images.take(m_order.front()).sizeInBytes();
        m_order.pop_front();
    }
}

} // namespace ui
