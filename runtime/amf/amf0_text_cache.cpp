#include "runtime/amf/amf0_text_cache.h"

#include <array>
#include <cstring>
#include <memory>

namespace runtime::amf {

using namespace Qt::StringLiterals;

namespace {

// Direct-mapped: a text takes the one slot its hash names, and a newcomer replaces what was
// there. Texts that collide on purpose only evict each other; no input can grow the table.
constexpr size_t kSlots = 1024;

struct Slot {
    QString text; // null while the slot is empty
    qsizetype length = 0;
    char utf8[Amf0TextCache::kMaxLength];
};

using Table = std::array<Slot, kSlots>;

// Short texts only: two overlapping words (or the bytes of a shorter text) and the length,
// mixed by one multiplication, spread names well enough for a table this size.
size_t slotOf(QByteArrayView utf8) {
    const auto* p = utf8.data();
    const auto n = size_t(utf8.size());
    quint64 a = 0, b = 0;
    if (n >= 8) {
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + n - 8, 8);
    } else {
        for (size_t i = 0; i < n; ++i)
            a = a << 8 | quint8(p[i]);
    }
    const quint64 h = (a ^ (b * 0x9E3779B97F4A7C15ull) ^ n) * 0xBF58476D1CE4E5B9ull;
    return size_t(h >> 54) % kSlots;
}

Table& table() {
    thread_local const std::unique_ptr<Table> cache = std::make_unique<Table>();
    return *cache;
}

} // namespace

QString Amf0TextCache::text(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return u""_s;
    if (utf8.size() > kMaxLength)
        return QString::fromUtf8(utf8);
    Slot& slot = table()[slotOf(utf8)];
    if (!slot.text.isNull() && slot.length == utf8.size() &&
        std::memcmp(slot.utf8, utf8.data(), size_t(utf8.size())) == 0)
        return slot.text;
    slot.text = QString::fromUtf8(utf8);
    slot.length = utf8.size();
    std::memcpy(slot.utf8, utf8.data(), size_t(utf8.size()));
    return slot.text;
}

} // namespace runtime::amf
