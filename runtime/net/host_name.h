#pragma once

#include <QString>

namespace runtime {

// True when `text` can stand as the host of a server address and nothing more: a DNS host name
// (RFC 1123 labels of letters, digits and hyphens, 1 to 63 characters each, no hyphen at either
// end, at most 253 characters) or an IP address literal (IPv4 dotted quad; IPv6 bare or in
// brackets, without a zone). A text of digits and dots only must be a valid IPv4 address.
bool isHostNameOrIpLiteral(const QString& text);

} // namespace runtime
