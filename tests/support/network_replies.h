#pragma once

// The network replies made while a watch lives, until each is destroyed. A QNetworkAccessManager
// runs its HTTP exchanges on a thread of its own, so an idle event loop here proves nothing about
// them; but every reply it makes has the manager as its parent, and the code under test deletes
// a reply once it has handled its end (finished, aborted or given up). "None left" therefore
// means every request made since the watch began has ended and been handled here.
#include <QHash>
#include <QObject>
#include <QSet>

namespace testing_support {

class NetworkReplies : public QObject {
public:
    NetworkReplies();
    ~NetworkReplies() override;

    // Replies made since the watch began that still exist.
    int alive() const;
    // Waits until none is left, then settles the event loop so that what their ends posted is
    // delivered too. False when one is still there after `timeoutMs`.
    [[nodiscard]] bool waitUntilAllEnded(int timeoutMs = 10000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Children of each manager, by manager; a child is only known to be a reply once it is
    // fully made, so the type is checked when counting.
    QHash<QObject*, QSet<QObject*>> m_children;
};

} // namespace testing_support
