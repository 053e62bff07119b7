#pragma once

#include "ui/media/image_fetch.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace ui {

// Decodes pictures on worker threads, so that a picture that is cheap to send but costly to
// decode never holds up the UI thread, and hands the results back on this object's thread in
// the order they were added: a result that is ready waits for those added before it. A dropped
// ticket's result is never handed back, and its work is skipped if it has not started.
//
// The queue owns its workers: destroying it drops what waits and waits for the decodes under way
// (their results go nowhere), then joins its threads.
class ImageDecodeQueue : public QObject {
    Q_OBJECT
public:
    using Ticket = quint64;
    using Work = std::function<ImageFetchResult()>;
    using Done = std::function<void(ImageFetchResult)>;

    explicit ImageDecodeQueue(int threads, QObject* parent = nullptr);
    ~ImageDecodeQueue() override;

    // `work` runs on a worker; `done` later runs here with its result, unless the ticket is
    // dropped first.
    Ticket add(Work work, Done done);
    // A result known without decoding (a failed download) keeps its place in the same order.
    Ticket add(ImageFetchResult result, Done done);
    void drop(Ticket ticket);

    // The workers a queue of this machine has: every core but one, which is left to the UI
    // thread, and at least 1, at most 4.
    static int defaultThreads();

private:
    struct Entry {
        Ticket ticket;
        Done done;
        std::optional<ImageFetchResult> result;
        std::shared_ptr<std::atomic_bool> dropped;
    };

    Ticket enqueue(Done done);
    void decoded(Ticket ticket, ImageFetchResult result);
    void handBackLater();
    void handBackReady();

    std::deque<Entry> m_order; // oldest first
    Ticket m_nextTicket = 1;
    bool m_handBackPosted = false;
    QThreadPool m_workers;
};

} // namespace ui
