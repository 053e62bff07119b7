// One operation of the account store in a process of its own, for the crash test: it runs the
// operation on the database file given and, where told, stops itself with SIGKILL, as a crash
// at that moment would. The secret service is the one of the session it inherits.
//
//   account_store_crash_child <database> <operation> <stop>
//
// operation: "sign-in:<user id>:<account>:<password>" (what the sign-in form stores),
//            "password-change:<user id>:<account>:<password>" (what the password form renews),
//            "sign-out", "start" (the client's start: reading the stored account) or
//            "first-start" (the same with the database opened inside the operation, as the
//            client's first use of the store opens it).
// stop:      "none": runs to the end and prints each storage step it passed ("before <step>",
//                    "after <step>", one a line), then "took <microseconds>", and after a
//                    start what it found ("found <user id> <account> <password>", or
//                    "found none");
//            "step:<n>": stops at the n-th of those lines (counted from 1);
//            "after:<microseconds>": stops that long after the operation began, wherever it is.
#include "model/UserModel.h"
#include "model/UserModelDAO.h"
#include "runtime/storage/credential_store.h"
#include "runtime/storage/storage_steps.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

long g_stopAtStep = 0;
long g_stepsPassed = 0;

void onStorageStep(runtime::StorageStepPhase phase, const char* step) {
    // A query changes nothing: stopping around it is the same as stopping at its neighbours.
    if (std::strncmp(step, "SELECT ", 7) == 0)
        return;
    ++g_stepsPassed;
    if (g_stepsPassed == g_stopAtStep)
        std::raise(SIGKILL);
    if (g_stopAtStep == 0) {
        std::printf("%s %s\n", phase == runtime::StorageStepPhase::Before ? "before" : "after",
                    step);
    }
}

// A process timer whose signal is SIGKILL: the process ends at that moment, whatever it does.
bool stopAfter(long microseconds) {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    timer_t timer;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return false;
    itimerspec when{};
    when.it_value.tv_sec = microseconds / 1000000;
    when.it_value.tv_nsec = (microseconds % 1000000) * 1000;
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0)
        when.it_value.tv_nsec = 1; // zero would disarm it
    return timer_settime(timer, 0, &when, nullptr) == 0;
}

std::shared_ptr<model::UserModel> userFrom(const QStringList& fields) {
    auto user = std::make_shared<model::UserModel>();
    user->U_ID = fields.value(1);
    user->NICKNAME = fields.value(2);
    user->UIDPASSWORD = fields.value(3);
    return user;
}

int usage() {
    std::fprintf(stderr, "usage: account_store_crash_child <database> <operation> <stop>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return usage();
    const QString database = QString::fromLocal8Bit(argv[1]);
    const QStringList operation = QString::fromLocal8Bit(argv[2]).split(u':');
    const QString stop = QString::fromLocal8Bit(argv[3]);

    // Everything the operation needs but does not change is made ready first (the database
    // open, libsecret loaded and the secret service reached), so that the stopping points fall
    // within the operation itself.
    const QString& name = operation.value(0);
    model::UserModelDAO dao;
    if (name != QStringLiteral("first-start"))
        dao.openDatabase(database);
    runtime::CredentialStore(model::kAccountCredentialEntry).userIds();

    long delay = -1;
    if (stop.startsWith(QStringLiteral("step:")))
        g_stopAtStep = stop.mid(5).toLong();
    else if (stop.startsWith(QStringLiteral("after:")))
        delay = stop.mid(6).toLong();
    else if (stop != QStringLiteral("none"))
        return usage();
    runtime::setStorageStepListener(&onStorageStep);
    if (delay >= 0 && !stopAfter(delay))
        return 3;

    QElapsedTimer took;
    took.start();
    runtime::Value found;
    if (name == QStringLiteral("sign-in")) {
        dao.create(userFrom(operation));
    } else if (name == QStringLiteral("password-change")) {
        dao.renewCredential(userFrom(operation));
    } else if (name == QStringLiteral("sign-out")) {
        dao.reset();
    } else if (name == QStringLiteral("start")) {
        found = dao.getItem();
    } else if (name == QStringLiteral("first-start")) {
        dao.openDatabase(database);
        found = dao.getItem();
    } else {
        return usage();
    }
    const qint64 microseconds = took.nsecsElapsed() / 1000;
    runtime::setStorageStepListener(nullptr);

    std::printf("took %lld\n", static_cast<long long>(microseconds));
    if (name.endsWith(QStringLiteral("start"))) {
        const QString account = found.isObject()
                                    ? found[QStringLiteral("UID")].asText() + u' ' +
                                          found[QStringLiteral("NICKNAME")].asText() + u' ' +
                                          found[QStringLiteral("PASSWORD")].asText()
                                    : QStringLiteral("none");
        std::printf("found %s\n", account.toUtf8().constData());
    }
    std::fflush(stdout);
    // Ends without the exit-time work (the leak check included): the libraries the secret
    // service needs keep what they allocated for the life of the process.
    std::_Exit(0);
}
