#include "ui/media/image_decode_queue.h"

#include <QThread>

#include <algorithm>

namespace ui {

ImageDecodeQueue::ImageDecodeQueue(int threads, QObject* parent)
    : QObject(parent) {
    m_workers.setMaxThreadCount(std::max(1, threads));
}

ImageDecodeQueue::~ImageDecodeQueue() {
    for (const Entry& entry : m_order)
        entry.dropped->store(true);
    m_order.clear();
    m_workers.clear();
    // A decode under way finishes and posts its result here; QObject's destructor then discards
    // what was posted.
    m_workers.waitForDone();
}

int ImageDecodeQueue::defaultThreads() {
    return std::clamp(QThread::idealThreadCount() - 1, 1, 4);
}

ImageDecodeQueue::Ticket ImageDecodeQueue::enqueue(Done done) {
    const Ticket ticket = m_nextTicket++;
    m_order.push_back(
        {ticket, std::move(done), std::nullopt, std::make_shared<std::atomic_bool>()});
    return ticket;
}

ImageDecodeQueue::Ticket ImageDecodeQueue::add(Work work, Done done) {
    const Ticket ticket = enqueue(std::move(done));
    // The worker holds only the work and the flag, never the entry or its `done`, which belong
    // to this thread.
    m_workers.start([this, ticket, dropped = m_order.back().dropped, work = std::move(work)] {
        if (dropped->load())
            return;
        ImageFetchResult result = work();
        // Safe while the worker runs: the destructor waits for it before this object goes.
        QMetaObject::invokeMethod(
            this,
            [this, ticket, result = std::move(result)]() mutable {
                decoded(ticket, std::move(result));
            },
            Qt::QueuedConnection);
    });
    return ticket;
}

ImageDecodeQueue::Ticket ImageDecodeQueue::add(ImageFetchResult result, Done done) {
    const Ticket ticket = enqueue(std::move(done));
    m_order.back().result = std::move(result);
    handBackLater();
    return ticket;
}

void ImageDecodeQueue::drop(Ticket ticket) {
    const auto it = std::find_if(m_order.begin(), m_order.end(),
                                 [ticket](const Entry& e) { return e.ticket == ticket; });
    if (it == m_order.end())
        return;
    it->dropped->store(true);
    const bool wasFirst = it == m_order.begin();
    m_order.erase(it);
    // Results that only waited for this one may go now, though not from inside the caller.
    if (wasFirst)
        handBackLater();
}

void ImageDecodeQueue::decoded(Ticket ticket, ImageFetchResult result) {
    const auto it = std::find_if(m_order.begin(), m_order.end(),
                                 [ticket](const Entry& e) { return e.ticket == ticket; });
    if (it == m_order.end())
        return; // dropped meanwhile
    it->result = std::move(result);
    handBackReady();
}

void ImageDecodeQueue::handBackLater() {
    if (m_handBackPosted)
        return;
    m_handBackPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_handBackPosted = false;
            handBackReady();
        },
        Qt::QueuedConnection);
}

void ImageDecodeQueue::handBackReady() {
    // Each entry leaves the queue before its `done` runs, which may add or drop tickets.
    while (!m_order.empty() && m_order.front().result) {
        Entry entry = std::move(m_order.front());
        m_order.pop_front();
        entry.done(std::move(*entry.result));
    }
}

} // namespace ui
