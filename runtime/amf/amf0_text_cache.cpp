#include "runtime/amf/amf0_text_cache.h"

#include <QHashFunctions>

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
    Slot& slot = table()[qHash(utf8) % kSlots];
    if (!slot.text.isNull() && slot.length == utf8.size() &&
        std::memcmp(slot.utf8, utf8.data(), size_t(utf8.size())) == 0)
        return slot.text;
    slot.text = QString::fromUtf8(utf8);
    slot.length = utf8.size();
    std::memcpy(slot.utf8, utf8.data(), size_t(utf8.size()));
    return slot.text;
}

} // namespace runtime::amf
