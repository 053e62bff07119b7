#include "runtime/amf/amf0_text_cache.h"

#include <QMutex>

#include <array>
#include <cstring>

namespace runtime::amf {

using namespace Qt::StringLiterals;

namespace {

// Texts: direct-mapped, a text takes the one slot its hash names and a newcomer replaces what
// was there. Texts that collide on purpose only evict each other; no input can grow the table.
constexpr int kTextBits = 10;
// Names: kept for good, so never evicted (an evicted name read again would be stored again);
// found by linear probing in a table at most three quarters full.
constexpr int kNameBits = 11;
constexpr qsizetype kMaxNamesPerThread = (qsizetype(1) << kNameBits) * 3 / 4;

struct Slot {
    QString text; // null while the slot is empty
    qsizetype length = 0;
    char utf8[Amf0TextCache::kMaxLength];

    bool holds(QByteArrayView bytes) const {
        return !text.isNull() && length == bytes.size() && sameBytes(utf8, bytes.data(), length);
    }
    // Inline word compares: a call into the C library costs more than these few bytes.
    static bool sameBytes(const char* a, const char* b, qsizetype n) {
        if (n < 8) {
            for (qsizetype i = 0; i < n; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }
        for (qsizetype i = 0; i + 8 <= n; i += 8)
            if (word(a + i) != word(b + i))
                return false;
        return word(a + n - 8) == word(b + n - 8);
    }
    static quint64 word(const char* p) {
        quint64 w;
        std::memcpy(&w, p, 8);
        return w;
    }
    void keep(QByteArrayView bytes, QString decoded) {
        text = std::move(decoded);
        length = bytes.size();
        std::memcpy(utf8, bytes.data(), size_t(bytes.size()));
    }
};

struct Tables {
    std::array<Slot, size_t(1) << kTextBits> texts;
    std::array<Slot, size_t(1) << kNameBits> names;
    qsizetype nameCount = 0;
    QString uncached; // the last text too long to keep, handed out by reference
};

const QString& emptyText() {
    static const QString empty = u""_s;
    return empty;
}

// A plain pointer per thread, so an access needs no guarded initialisation; its owner frees the
// tables when the thread ends.
thread_local Tables* t_tables = nullptr;

struct TablesOwner {
    ~TablesOwner() {
        delete t_tables;
        t_tables = nullptr;
    }
};
thread_local TablesOwner t_tablesOwner;

[[gnu::noinline]] Tables& createTables() {
    t_tables = new Tables;
    (void)&t_tablesOwner; // makes the owner exist, and so run at the thread's end
    return *t_tables;
}

inline Tables& tables() {
    return t_tables ? *t_tables : createTables();
}

// Short texts only: two overlapping words (or the bytes of a shorter text) and the length,
// mixed by one multiplication, spread names well enough for tables this size. Gives `bits` bits.
size_t slotOf(QByteArrayView utf8, int bits) {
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
    return size_t(h >> (64 - bits));
}

// The process's names: written once under the lock, never changed or freed afterwards, so any
// thread may read what it was handed.
struct NameStore {
    QMutex lock;
    char16_t units[Amf0TextCache::kNameStorage];
    qsizetype used = 0;
};
NameStore g_names;

// The decoded name in the store, or null once the store has no room for it.
QString storeName(const QString& decoded) {
    QMutexLocker locker(&g_names.lock);
    if (decoded.size() > Amf0TextCache::kNameStorage - g_names.used)
        return {};
    char16_t* start = g_names.units + g_names.used;
    std::memcpy(start, decoded.utf16(), size_t(decoded.size()) * sizeof(char16_t));
    g_names.used += decoded.size();
    return QString::fromRawData(reinterpret_cast<const QChar*>(start), decoded.size());
}

} // namespace

const QString& Amf0TextCache::text(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return emptyText();
    if (utf8.size() > kMaxLength)
        return tables().uncached = QString::fromUtf8(utf8);
    Slot& slot = tables().texts[slotOf(utf8, kTextBits)];
    if (!slot.holds(utf8))
        slot.keep(utf8, QString::fromUtf8(utf8));
    return slot.text;
}

const QString& Amf0TextCache::name(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return emptyText();
    if (utf8.size() > kMaxLength)
        return tables().uncached = QString::fromUtf8(utf8);
    Tables& t = tables();
    constexpr size_t kMask = (size_t(1) << kNameBits) - 1;
    for (size_t i = slotOf(utf8, kNameBits);; i = (i + 1) & kMask) {
        Slot& slot = t.names[i];
        if (slot.holds(utf8))
            return slot.text;
        if (!slot.text.isNull())
            continue;
        if (t.nameCount >= kMaxNamesPerThread)
            return text(utf8);
        QString stored = storeName(QString::fromUtf8(utf8));
        if (stored.isNull())
            return text(utf8);
        slot.keep(utf8, std::move(stored));
        ++t.nameCount;
        return slot.text;
    }
}

} // namespace runtime::amf
