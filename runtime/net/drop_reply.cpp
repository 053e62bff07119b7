/*
 * Deletes a network reply on the spot; null does nothing.
 */
#include "runtime/net/drop_reply.h"

#include <QNetworkReply>

namespace runtime {

void dropReply(QNetworkReply* reply) {
    delete reply;
}

} // namespace runtime
