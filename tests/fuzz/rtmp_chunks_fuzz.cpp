// The RTMP chunk decoder on any bytes, fed whole and fed in pieces cut where the input says: the
// messages and the error must be the same, whatever the cuts.
#include "runtime/rtmp/chunk_decoder.h"
#include "tests/fuzz/fuzz_support.h"

#include <QList>

using runtime::rtmp::ChunkDecoder;
using runtime::rtmp::Message;

namespace {

struct Outcome {
    QList<Message> messages;
    QString error;
};

void drain(ChunkDecoder& decoder, Outcome& outcome) {
    Message message;
    for (;;) {
        const ChunkDecoder::Result r = decoder.next(message);
        if (r == ChunkDecoder::Result::Message) {
            outcome.messages.append(message);
            continue;
        }
        if (r == ChunkDecoder::Result::Error)
            outcome.error = decoder.error();
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first two bytes choose the cuts: pieces of 1 + (seed % 61) bytes, the seed moving on.
    quint32 seed = quint32(data[0]) << 8 | data[1];
    const QByteArrayView input = fuzz::bytes(data + 2, size - 2);
    const ChunkDecoder::Limits limits{1 << 20};

    ChunkDecoder whole(limits);
    Outcome a;
    whole.append(input);
    drain(whole, a);

    ChunkDecoder pieces(limits);
    Outcome b;
    qsizetype at = 0;
    while (at < input.size() && b.error.isNull()) {
        const qsizetype piece = std::min<qsizetype>(1 + seed % 61, input.size() - at);
        seed = seed * 1103515245u + 12345u;
        pieces.append(input.sliced(at, piece));
        at += piece;
        drain(pieces, b);
    }
    const qsizetype common = std::min(a.messages.size(), b.messages.size());
    for (qsizetype i = 0; i < common; ++i)
        fuzz::check(a.messages[i] == b.messages[i], "the same messages, whole or in pieces",
                    QString::number(i));
    fuzz::check(a.error.isNull() == b.error.isNull() && a.messages.size() == b.messages.size(),
                "the same outcome, whole or in pieces", a.error + QStringLiteral(" / ") + b.error);
    fuzz::check(whole.pendingBytes() <= limits.maxPendingBytes &&
                    pieces.pendingBytes() <= limits.maxPendingBytes,
                "pending payload stays within its limit");
    return 0;
}
