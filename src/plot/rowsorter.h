#pragma once

#include <QtGlobal>

#include <vector>

// Stable sort of table rows by a 64-bit key, least significant byte first.
// A byte in which all keys agree costs no pass, so flags and small counts
// sort in a pass or two. The working memory stays between sorts: with a
// large survey, fresh memory at every sort costs more in page faults than
// the sort itself.
class RowSorter
{
public:
    struct KeyedRow
    {
        quint64 key;
        int row;
    };

    // Room for n records, to be filled before sort.
    KeyedRow* records(int n);
    // Sorts the n records; equal keys keep their order.
    const KeyedRow* sort();

private:
    std::vector<KeyedRow> m_records;
    std::vector<KeyedRow> m_buffer;
};

// The double's place in a total order as an unsigned integer: numbers in
// their order (infinities included), -0 equal to +0, and NaN of any sign or
// payload after +infinity.
quint64 totalOrderKey(double v);
