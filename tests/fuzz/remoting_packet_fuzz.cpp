// The remoting packet: the reader on any bytes; a packet it accepts is written again (values as
// AMF0, switching to AMF3 where needed) and reads back with the same headers and messages.
#include "runtime/remoting/remoting_packet.h"
#include "tests/fuzz/fuzz_support.h"

using namespace runtime::remoting;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto read = readPacket(fuzz::bytes(data, size));
    if (!read.ok())
        return 0;
    const Packet& packet = read.value();
    // Names travel with a 16-bit length; bytes that are not UTF-8 are read as replacement
    // characters, which take more bytes when written again, so such a name may no longer fit.
    bool namesFit = true;
    for (const Header& h : packet.headers)
        namesFit = namesFit && h.name.toUtf8().size() <= 0xFFFF;
    for (const Message& m : packet.messages)
        namesFit =
            namesFit && m.target.toUtf8().size() <= 0xFFFF && m.response.toUtf8().size() <= 0xFFFF;
    const auto written = writePacket(packet, runtime::amf::Encoding::Amf0, BodyForm::Value);
    if (!namesFit) {
        fuzz::check(!written.ok(), "a name too long to write is refused");
        return 0;
    }
    fuzz::check(written.ok(), "a packet read is written again", written.error());
    const auto again = readPacket(written.value());
    fuzz::check(again.ok(), "the packet written is read again", again.error());
    const Packet& copy = again.value();
    fuzz::check(copy.version == packet.version && copy.headers.size() == packet.headers.size() &&
                    copy.messages.size() == packet.messages.size(),
                "the packet keeps its version, headers and messages");
    for (qsizetype i = 0; i < packet.headers.size(); ++i) {
        const Header& a = packet.headers[i];
        const Header& b = copy.headers[i];
        fuzz::check(a.name == b.name && a.mustUnderstand == b.mustUnderstand &&
                        runtime::deepEquals(a.value, b.value),
                    "a header reads back equal", [&] { return fuzz::shown(a.value); });
    }
    for (qsizetype i = 0; i < packet.messages.size(); ++i) {
        const Message& a = packet.messages[i];
        const Message& b = copy.messages[i];
        fuzz::check(a.target == b.target && a.response == b.response &&
                        runtime::deepEquals(a.body, b.body),
                    "a message reads back equal", [&] { return fuzz::shown(a.body); });
    }
    return 0;
}
