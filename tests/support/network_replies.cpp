#include "tests/support/network_replies.h"

#include "tests/support/settle_event_loop.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace testing_support {

NetworkReplies::NetworkReplies() {
    QCoreApplication::instance()->installEventFilter(this);
}

NetworkReplies::~NetworkReplies() {
    QCoreApplication::instance()->removeEventFilter(this);
}

// A manager's child events: a reply is added when it is made and removed when it is destroyed.
// A manager that goes away takes its children with it, possibly without telling.
bool NetworkReplies::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded && qobject_cast<QNetworkAccessManager*>(watched)) {
        if (!m_children.contains(watched))
            connect(watched, &QObject::destroyed, this,
                    [this, watched] { m_children.remove(watched); });
        m_children[watched].insert(static_cast<QChildEvent*>(event)->child());
    } else if (event->type() == QEvent::ChildRemoved) {
        const auto found = m_children.find(watched);
        if (found != m_children.end())
            found->remove(static_cast<QChildEvent*>(event)->child());
    }
    return false;
}

int NetworkReplies::alive() const {
    int count = 0;
    for (const QSet<QObject*>& children : m_children)
        for (QObject* child : children)
            count += qobject_cast<QNetworkReply*>(child) ? 1 : 0;
    return count;
}

bool NetworkReplies::waitUntilAllEnded(int timeoutMs) {
    return QTest::qWaitFor([&] { return alive() == 0; }, timeoutMs) && settleEventLoop();
}

} // namespace testing_support
