/*
 * Sorts keyed rows by byte-wise counting passes and maps doubles onto such keys. One read of the
 * records counts all eight bytes. Each pass turns its counts into offsets and scatters the records
 * into the buffer, and the swap leaves the result in m_records.
 */
#include "rowsorter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

RowSorter::KeyedRow* RowSorter::records(int n)
{
    m_records.resize(size_t(std::max(n, 0)));
    return m_records.data();
}

const RowSorter::KeyedRow* RowSorter::sort()
{
    const size_t n = m_records.size();
    if (n < 2)
        return m_records.data();
    m_buffer.resize(n);
    size_t counts[8][256] = {};
    for (const KeyedRow& r : m_records) {
        for (int b = 0; b < 8; ++b)
            ++counts[b][(r.key >> (8 * b)) & 0xFF];
    }
    for (int b = 0; b < 8; ++b) {
        const int shift = 8 * b;
        size_t* count = counts[b];
        // When the first record's byte count equals n, every key shares that byte, so the pass is
        // skipped.
        if (count[(m_records[0].key >> shift) & 0xFF] == n)
            continue;
        size_t offset = 0;
        for (int v = 0; v < 256; ++v) {
            const size_t c = count[v];
            count[v] = offset;
            offset += c;
        }
        const KeyedRow* from = m_records.data();
        KeyedRow* to = m_buffer.data();
        for (size_t i = 0; i < n; ++i)
            to[count[(from[i].key >> shift) & 0xFF]++] = from[i];
        m_records.swap(m_buffer);
    }
    return m_records.data();
}

quint64 totalOrderKey(double v)
{
    if (std::isnan(v))
        return ~quint64(0);
    // Adding 0.0 turns -0 into +0. Negative numbers get every bit inverted, so larger magnitudes
    // end lower. Other numbers get the sign bit, which places them above every negative number.
    v += 0.0;
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    const quint64 sign = quint64(1) << 63;
    return (bits & sign) ? ~bits : (bits | sign);
}
