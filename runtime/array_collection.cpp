/*
 * Orders items by their sort fields, either from two values directly or from keys prepared for a
 * whole batch. The SortKeys constructor turns a flat list of values into one key per item and
 * field, and its compare() then needs no collator or conversion. Both routes rank absent values
 * first, then NaN for numbers, then the value itself, and apply the direction last, so a position
 * found by one fits an order made by the other.
 */
#include "runtime/array_collection.h"

#include <numeric>

namespace runtime {

int compareSortValues(const Value& a, const Value& b, const SortField& field,
                      const QCollator& collator) {
    int result;
    if (a.isNullOrUndefined() || b.isNullOrUndefined()) {
        result = int(a.isNullOrUndefined()) - int(b.isNullOrUndefined());
    } else if (field.numeric) {
        const double x = a.asNumber();
        const double y = b.asNumber();
        // NaN is neither less nor greater than any number, so without this test it would tie with
        // all of them and break the consistent order a sort needs.
        if (std::isnan(x) || std::isnan(y))
            result = int(std::isnan(x)) - int(std::isnan(y));
        else
            result = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        const int c = collator.compare(a.toScriptString(), b.toScriptString());
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // The flip covers absent and NaN results too: null against 5 gives 1, which a descending field
    // returns as -1, putting null first.
    return field.descending ? -result : result;
}

SortKeys::SortKeys(const QList<SortField>& fields, const QCollator& collator,
                   const std::vector<Value>& values)
    : m_fields(fields)
    , m_keys(values.size()) {
    const std::size_t width = std::size_t(fields.size());
    // Without fields there are no keys, compare() returns 0 for every pair, and the division below
    // would be by zero.
    if (width == 0)
        return;
    const std::size_t items = values.size() / width;
    for (std::size_t f = 0; f < width; ++f) {
        const auto keyAt = [&](std::size_t item) -> Key& { return m_keys[item * width + f]; };
        const auto valueAt = [&](std::size_t item) -> const Value& {
            return values[item * width + f];
        };
        if (fields[qsizetype(f)].numeric) {
            for (std::size_t i = 0; i < items; ++i) {
                Key& key = keyAt(i);
                key.absent = valueAt(i).isNullOrUndefined();
                if (!key.absent) {
                    key.value = valueAt(i).asNumber();
                    key.nan = std::isnan(key.value);
                }
            }
            continue;
        }
        // Each distinct text is collated once; texts the collator finds equal share a place.
        QHash<QString, std::size_t> slotOf;
        std::vector<QString> texts;
        std::vector<std::size_t> textOf(items, 0);
        for (std::size_t i = 0; i < items; ++i) {
            Key& key = keyAt(i);
            key.absent = valueAt(i).isNullOrUndefined();
            if (key.absent)
                continue;
            const QString text = valueAt(i).toScriptString();
            auto it = slotOf.constFind(text);
            if (it == slotOf.cend()) {
                it = slotOf.insert(text, texts.size());
                texts.push_back(text);
            }
            // An absent item leaves its entry at 0, which the last loop skips.
            textOf[i] = *it;
        }
        std::vector<std::size_t> byCollation(texts.size());
        std::iota(byCollation.begin(), byCollation.end(), 0);
        std::sort(byCollation.begin(), byCollation.end(), [&](std::size_t a, std::size_t b) {
            return collator.compare(texts[a], texts[b]) < 0;
        });
        std::vector<double> place(texts.size(), 0);
        double rank = 0;
        for (std::size_t n = 0; n < byCollation.size(); ++n) {
            // Neighbours in sorted order are enough to find ties: three texts of which the last
            // two collate equal get places 0, 1, 1.
            if (n > 0 && collator.compare(texts[byCollation[n - 1]], texts[byCollation[n]]) != 0)
                ++rank;
            place[byCollation[n]] = rank;
        }
        for (std::size_t i = 0; i < items; ++i) {
            if (!keyAt(i).absent)
                keyAt(i).value = place[textOf[i]];
        }
    }
}

int SortKeys::compare(qsizetype a, qsizetype b) const {
    const std::size_t width = std::size_t(m_fields.size());
    for (std::size_t f = 0; f < width; ++f) {
        const Key& x = m_keys[std::size_t(a) * width + f];
        const Key& y = m_keys[std::size_t(b) * width + f];
        int result;
        if (x.absent || y.absent)
            result = int(x.absent) - int(y.absent);
        else if (x.nan || y.nan)
            result = int(x.nan) - int(y.nan);
        else
            result = x.value < y.value ? -1 : (x.value > y.value ? 1 : 0);
        if (m_fields[qsizetype(f)].descending)
            result = -result;
        // The first field that differs decides; later ones only break ties.
        if (result != 0)
            return result;
    }
    return 0;
}

} // namespace runtime
