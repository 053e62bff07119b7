#include "model/account_store.h"

#include "model/UserModel.h"
#include "model/UserModelDAO.h"
#include "runtime/deferred_calls.h"

#include <QCoreApplication>
#include <QPointer>

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace model {

namespace {

// How long the work still queued at the end may take before the secret service is no longer
// waited for. With the service answering, the queue is done in moments.
constexpr std::chrono::milliseconds kGraceAtStop{2000};

// The stores whose thread runs: stopped before QCoreApplication is destroyed, so that no thread
// of ours outlives main. Used on the UI thread only.
std::vector<AccountStore*>& runningStores() {
    static std::vector<AccountStore*> stores;
    return stores;
}

void stopRunningStores() {
    const std::vector<AccountStore*> stores = runningStores();
    for (AccountStore* store : stores)
        store->stop();
}

// A user record with only what the store keeps, for the store's thread alone.
std::shared_ptr<UserModel> accountOf(const std::shared_ptr<UserModel>& user) {
    if (!user)
        return nullptr;
    auto copy = std::make_shared<UserModel>();
    copy->U_ID = user->U_ID;
    copy->NICKNAME = user->NICKNAME;
    copy->UIDPASSWORD = user->UIDPASSWORD;
    return copy;
}

} // namespace

struct AccountStore::Worker {
    explicit Worker(AccountStore& owner)
        : owner(owner) {}

    AccountStore& owner;
    // Made, and destroyed, on the UI thread; used on the store's thread while it runs.
    UserModelDAO dao;
    // Lives on the UI thread: the store's thread posts the answers to it.
    QObject receiver;
    // UI thread only: work asked for whose end has not been handed over yet.
    int outstanding = 0;
    bool stopped = false;

    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool running = false;
    bool stopping = false;

    // Queues `work` for the store's thread; `answer` runs on the UI thread once it is done.
    void post(std::function<void(UserModelDAO&)> work, std::function<void()> answer) {
        if (stopped)
            return;
        ++outstanding;
        auto job = [this, work = std::move(work), answer = std::move(answer)]() mutable {
            work(dao);
            QMetaObject::invokeMethod(
                &receiver,
                [this, answer = std::move(answer)] {
                    --outstanding;
                    runtime::runPendingCalls();
                    if (answer)
                        answer();
                },
                Qt::QueuedConnection);
        };
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
        if (!thread.joinable()) {
            thread = std::thread([this] { run(); });
            static bool stoppedWithTheApplication = false;
            if (!stoppedWithTheApplication && QCoreApplication::instance()) {
                qAddPostRoutine(&stopRunningStores);
                stoppedWithTheApplication = true;
            }
            runningStores().push_back(&owner);
        }
    }

    void run() {
        pthread_setname_np(pthread_self(), "zovante account");
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty())
                return;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            running = true;
            lock.unlock();
            job();
            lock.lock();
            running = false;
            if (jobs.empty())
                idle.notify_all();
        }
    }

    void stop() {
        if (stopped)
            return;
        stopped = true;
        std::erase(runningStores(), &owner);
        if (!thread.joinable())
            return;
        {
            std::unique_lock lock(mutex);
            idle.wait_for(lock, kGraceAtStop, [this] { return jobs.empty() && !running; });
            stopping = true;
        }
        dao.interruptSecretService();
        wake.notify_all();
        thread.join();
    }
};

AccountStore::AccountStore()
    : m_worker(std::make_unique<Worker>(*this)) {}

AccountStore::~AccountStore() {
    stop();
}

void AccountStore::getItem(QObject* context,
                           std::function<void(const runtime::Value& account)> done) {
    auto account = std::make_shared<runtime::Value>();
    m_worker->post([account](UserModelDAO& dao) { *account = dao.getItem(); },
                   [guard = QPointer<QObject>(context), account, done = std::move(done)] {
                       if (guard)
                           done(*account);
                   });
}

void AccountStore::create(const std::shared_ptr<UserModel>& USER) {
    m_worker->post([user = accountOf(USER)](UserModelDAO& dao) { dao.create(user); }, {});
}

void AccountStore::renewCredential(const std::shared_ptr<UserModel>& USER) {
    m_worker->post([user = accountOf(USER)](UserModelDAO& dao) { dao.renewCredential(user); }, {});
}

void AccountStore::reset() {
    m_worker->post([](UserModelDAO& dao) { dao.reset(); }, {});
}

bool AccountStore::busy() const {
    return m_worker->outstanding > 0;
}

void AccountStore::stop() {
    m_worker->stop();
}

} // namespace model
