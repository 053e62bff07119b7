#include "runtime/net/net_stream.h"

namespace runtime {

NetStream::NetStream(NetConnection* connection)
    : m_connection(connection) {}

NetStream::~NetStream() = default;

void NetStream::close() {
    m_closed = true;
    m_connection = nullptr;
}

} // namespace runtime
