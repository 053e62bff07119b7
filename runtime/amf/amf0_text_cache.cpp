#include "runtime/amf/amf0_text_cache.h"

#include <QMutex>

#include <array>
#include <cstring>

namespace runtime::amf {

using namespace Qt::StringLiterals;

namespace {

// Names and short texts are kept for good, so never evicted (an evicted text read again would be
// stored again); found by linear probing in a table at most three quarters full (names) or half
// full (texts, which also come once and never again, so that a search for them ends soon).
constexpr int kKeptBits = 11;
constexpr qsizetype kMaxNamesPerThread = (qsizetype(1) << kKeptBits) * 3 / 4;
constexpr qsizetype kMaxTextsPerThread = (qsizetype(1) << kKeptBits) / 2;
// Texts past what is kept: direct-mapped, a text takes the one slot its hash names and a
// newcomer replaces what was there. Texts that collide on purpose only evict each other; no input
// can grow the table.
constexpr int kTextBits = 10;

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

// Texts kept for good by one thread, referring to a store of the process.
struct KeptTable {
    std::array<Slot, size_t(1) << kKeptBits> entries;
    qsizetype count = 0;
};

struct Tables {
    KeptTable names;
    KeptTable texts;
    std::array<Slot, size_t(1) << kTextBits> recent;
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

// Texts of the process kept for good: written once under the lock, never changed or freed
// afterwards, so any thread may read what it was handed. Their QStrings refer to the store
// without reference counting: a copy costs no atomic operation.
struct Store {
    QMutex lock;
    char16_t units[Amf0TextCache::kStorage];
    qsizetype used = 0;
};
Store g_names;
Store g_texts;

// The decoded text in the store, or null once the store has no room for it.
QString store(Store& into, const QString& decoded) {
    QMutexLocker locker(&into.lock);
    if (decoded.size() > Amf0TextCache::kStorage - into.used)
        return {};
    char16_t* start = into.units + into.used;
    std::memcpy(start, decoded.utf16(), size_t(decoded.size()) * sizeof(char16_t));
    into.used += decoded.size();
    return QString::fromRawData(reinterpret_cast<const QChar*>(start), decoded.size());
}

// The kept text of these bytes (kept now if new and there is room), or null once the table or
// the store is full.
const QString* kept(KeptTable& table, qsizetype maxCount, Store& into, QByteArrayView utf8) {
    constexpr size_t kMask = (size_t(1) << kKeptBits) - 1;
    for (size_t i = slotOf(utf8, kKeptBits);; i = (i + 1) & kMask) {
        Slot& slot = table.entries[i];
        if (slot.holds(utf8))
            return &slot.text;
        if (!slot.text.isNull())
            continue;
        if (table.count >= maxCount)
            return nullptr;
        QString stored = store(into, QString::fromUtf8(utf8));
        if (stored.isNull())
            return nullptr;
        slot.keep(utf8, std::move(stored));
        ++table.count;
        return &slot.text;
    }
}

// A kept text of `table` when there is room for it, else the last read of it in the recent slots.
const QString& lookUp(QByteArrayView utf8, KeptTable Tables::*table, qsizetype maxCount,
                      Store& into) {
    if (utf8.isEmpty())
        return emptyText();
    Tables& t = tables();
    if (utf8.size() > Amf0TextCache::kMaxLength)
        return t.uncached = QString::fromUtf8(utf8);
    if (const QString* found = kept(t.*table, maxCount, into, utf8))
        return *found;
    Slot& slot = t.recent[slotOf(utf8, kTextBits)];
    if (!slot.holds(utf8))
        slot.keep(utf8, QString::fromUtf8(utf8));
    return slot.text;
}

} // namespace

const QString& Amf0TextCache::text(QByteArrayView utf8) {
    return lookUp(utf8, &Tables::texts, kMaxTextsPerThread, g_texts);
}

const QString& Amf0TextCache::name(QByteArrayView utf8) {
    return lookUp(utf8, &Tables::names, kMaxNamesPerThread, g_names);
}

} // namespace runtime::amf
