#pragma once

#include "runtime/value.h"

#include <QObject>

#include <functional>
#include <memory>

namespace model {

class UserModel;

// The account store as the client uses it (`Model::DAO`): the operations of UserModelDAO, run one
// after another in the order they were asked for, on a thread of the store's own ("zovante
// account"), so that the UI thread never waits for the secret service (slow, stopped, or waiting
// for a keyring to be unlocked) nor for SQLite (a lock another process holds). That thread makes
// every libsecret and SQLite call of the client's account store, one operation at a time; each
// operation waits for the secret service at most runtime::secretServiceTimeout() in all, so an
// answer is never long in coming. Answers are handed over on the thread that made the store (the
// UI thread), after the work pending there (runtime::callLater), like a network result.
//
// The thread starts with the first operation. It is stopped and joined when the store is
// destroyed, or before the program's QCoreApplication is (a post routine): the work still queued
// then gets a short while to finish with the service answering; after that, calls still waiting
// for the service end unanswered and the rest runs without it, each operation leaving the store
// as a crash at that moment would (see UserModelDAO). Work asked for once the store has stopped is
// not done.
class AccountStore {
public:
    AccountStore();
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Reads the stored account (UserModelDAO::getItem) and hands it to `done`, unless `context`
    // has been destroyed by then.
    void getItem(QObject* context, std::function<void(const runtime::Value& account)> done);
    // UserModelDAO's operations, on the user id, account name and password `USER` holds now.
    void create(const std::shared_ptr<UserModel>& USER);
    void renewCredential(const std::shared_ptr<UserModel>& USER);
    void reset();

    // Whether work has been asked for that is not done yet (or whose answer has not been handed
    // over yet).
    bool busy() const;
    // Stops and joins the thread, as described above; the destructor does it too.
    void stop();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace model
