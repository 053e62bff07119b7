#include "runtime/amf/amf0_text_cache.h"

#include <QHashFunctions>
#include <QMutex>
#include <QStringDecoder>

#include <array>
#include <cstring>
#include <type_traits>

namespace runtime::amf {

using namespace Qt::StringLiterals;

namespace {

// Names and short texts are kept for good, so never evicted (an evicted text read again would be
// stored again); found by linear probing in a table at most three quarters full (names) or half
// full (texts, which also come once and never again, so that a search for them ends soon).
constexpr int kKeptBits = 11;
constexpr size_t kKeptSlots = size_t(1) << kKeptBits;
constexpr qsizetype kMaxNamesPerThread = qsizetype(kKeptSlots) * 3 / 4;
constexpr qsizetype kMaxTextsPerThread = qsizetype(kKeptSlots) / 2;

// Decodes into `out`, which has room for the bytes and one unit more (what Qt's decoder asks),
// as QString::fromUtf8 does; gives the number of units written. ASCII, which most texts are, is
// widened directly.
qsizetype decodeUtf8(char16_t* out, QByteArrayView utf8) {
    const auto* in = reinterpret_cast<const uchar*>(utf8.data());
    const qsizetype n = utf8.size();
    uchar high = 0;
    for (qsizetype i = 0; i < n; ++i) {
        out[i] = in[i];
        high |= in[i];
    }
    if (!(high & 0x80))
        return n;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    auto* start = reinterpret_cast<QChar*>(out);
    return decoder.appendToBuffer(start, utf8) - start;
}

quint64 load64(const char* p) {
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}
quint64 load32(const char* p) {
    quint32 w;
    std::memcpy(&w, p, 4);
    return w;
}

// The bytes of a short text as a few words read at once, never past its end: for a given
// length, overlapping windows that cover every byte, so that equal keys mean equal texts.
struct Key {
    quint64 words[4] = {};
    quint32 length = 0;

    explicit Key(QByteArrayView utf8)
        : length(quint32(utf8.size())) {
        const char* p = utf8.data();
        const qsizetype n = utf8.size();
        if (n > 16) {
            words[0] = load64(p);
            words[1] = load64(p + 8);
            words[2] = load64(p + n - 16);
            words[3] = load64(p + n - 8);
        } else if (n >= 8) {
            words[0] = load64(p);
            words[1] = load64(p + n - 8);
        } else if (n >= 4) {
            words[0] = load32(p) | load32(p + n - 4) << 32;
        } else if (n > 0) {
            words[0] = quint8(p[0]) | quint8(p[n / 2]) << 8 | quint8(p[n - 1]) << 16;
        }
    }
    bool operator==(const Key& other) const {
        return length == other.length && words[0] == other.words[0] && words[1] == other.words[1] &&
               words[2] == other.words[2] && words[3] == other.words[3];
    }
    // The first sixteen bytes and the length, mixed by two multiplications, spread texts well
    // enough for tables this size.
    quint64 hash() const {
        return (words[0] ^ (words[1] * 0x9E3779B97F4A7C15ull) ^ quint64(length)) *
               0xBF58476D1CE4E5B9ull;
    }
};
static_assert(Amf0TextCache::kMaxLength <= 32, "a key covers 32 bytes");

struct Slot {
    Key key{QByteArrayView()};
    uint hash = 0; // of the text
    QString text;
};

// A hash of the text's units: texts read from other bytes (the same malformed text) hash alike.
uint hashOf(const QString& text) {
    return uint(qHash(QStringView(text)));
}

// Texts kept for good by one thread, referring to a store of the process. A search reads the
// small array of tags (bits of each text's hash that do not pick its place; 0 for an empty slot)
// and looks into a slot only when its tag matches, so a text that is not kept costs a few reads
// of memory that stays in the cache.
struct KeptTable {
    std::array<quint16, kKeptSlots> tags{};
    std::array<Slot, kKeptSlots> entries;
    qsizetype count = 0;
};

// The buffer texts that are not kept are decoded into, one after the other, each a QString
// sharing it. The block holds a reference of its own while it takes texts, so no text of it is
// ever the buffer's only owner (and changed in place) meanwhile; once it holds the only one, no
// text of it lives on, and it takes texts from its start again.
class Block {
public:
    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() { release(); }

    QString decode(QByteArrayView utf8) {
        // The text, the unit more that the decoder may ask, and the terminator.
        const qsizetype room = utf8.size() + 2;
        if (m_used > 0 && m_header->ref_.loadAcquire() == 1)
            m_used = 0;
        if (!m_header || room > Amf0TextCache::kBlockUnits - m_used)
            renew();
        char16_t* start = m_units + m_used;
        const qsizetype length = decodeUtf8(start, utf8);
        start[length] = u'\0';
        m_used += length + 1;
        m_header->ref();
        return QString(QStringPrivate(m_header, start, length));
    }

private:
    void renew() {
        release();
        auto [header, units] = QTypedArrayData<char16_t>::allocate(Amf0TextCache::kBlockUnits);
        Q_CHECK_PTR(header);
        m_header = header;
        m_units = units;
        m_used = 0;
    }
    void release() {
        if (m_header && !m_header->deref())
            QTypedArrayData<char16_t>::deallocate(m_header);
        m_header = nullptr;
    }

    QTypedArrayData<char16_t>* m_header = nullptr;
    char16_t* m_units = nullptr;
    qsizetype m_used = 0;
};

struct Tables {
    KeptTable names;
    KeptTable texts;
    Block block;
};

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

// The text decoded into the store, or null once the store has no room for it.
QString store(Store& into, QByteArrayView utf8) {
    QMutexLocker locker(&into.lock);
    if (utf8.size() + 1 > Amf0TextCache::kStorage - into.used)
        return {};
    char16_t* start = into.units + into.used;
    const qsizetype length = decodeUtf8(start, utf8);
    into.used += length;
    return QString::fromRawData(reinterpret_cast<const QChar*>(start), length);
}

// A text not found in `table`, which ends its search at the empty slot `at`: kept there if there
// is room, else decoded into the block.
[[gnu::noinline]] QString keepOrDecode(KeptTable& table, qsizetype maxCount, Store& into, size_t at,
                                       quint16 tag, const Key& key, QByteArrayView utf8) {
    if (table.count < maxCount) {
        QString stored = store(into, utf8);
        if (!stored.isNull()) {
            table.entries[at] = {key, hashOf(stored), stored};
            table.tags[at] = tag;
            ++table.count;
            return stored;
        }
        table.count = maxCount; // the store is full: no use asking again
    }
    return t_tables->block.decode(utf8);
}

// A text that no table holds: the empty text, or a text too long to keep, decoded into the block
// (or, if longer still, into a buffer of its own).
[[gnu::noinline]] QString decodeOnce(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return u""_s;
    if (utf8.size() > Amf0TextCache::kMaxBlockText)
        return QString::fromUtf8(utf8);
    return tables().block.decode(utf8);
}

// The kept text of these bytes (kept now if new and there is room), else the text decoded; with
// the hash of the text for a Name.
template <KeptTable Tables::*table, qsizetype maxCount, class Result>
inline Result lookUp(QByteArrayView utf8, Store& into) {
    const auto result = [](QString text, const uint* hash) {
        if constexpr (std::is_same_v<Result, QString>) {
            return text;
        } else {
            const uint textHash = hash ? *hash : hashOf(text);
            return Result{std::move(text), textHash};
        }
    };
    constexpr size_t kMask = kKeptSlots - 1;
    if (utf8.size() > Amf0TextCache::kMaxLength || utf8.isEmpty())
        return result(decodeOnce(utf8), nullptr);
    KeptTable& kept = tables().*table;
    const Key key(utf8);
    const quint64 hash = key.hash();
    const quint16 tag = quint16(hash >> 32) | 1;
    for (size_t i = size_t(hash >> (64 - kKeptBits));; i = (i + 1) & kMask) {
        const quint16 found = kept.tags[i];
        if (found == tag && kept.entries[i].key == key)
            return result(kept.entries[i].text, &kept.entries[i].hash);
        if (found == 0)
            return result(keepOrDecode(kept, maxCount, into, i, tag, key, utf8), nullptr);
    }
}

} // namespace

QString Amf0TextCache::text(QByteArrayView utf8) {
    return lookUp<&Tables::texts, kMaxTextsPerThread, QString>(utf8, g_texts);
}

Amf0TextCache::Name Amf0TextCache::name(QByteArrayView utf8) {
    return lookUp<&Tables::names, kMaxNamesPerThread, Name>(utf8, g_names);
}

} // namespace runtime::amf
