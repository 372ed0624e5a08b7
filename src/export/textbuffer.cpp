/*
 * Turns ints into digit text without locale work, and hands the kept text to the stream once
 * handOn finds a full chunk, or when flush is called.
 */
#include "textbuffer.h"

#include <QTextStream>

TextBuffer& TextBuffer::operator<<(int value)
{
    char digits[16];
    int n = 0;
    // Negated in unsigned arithmetic, so even the most negative int, -2147483648, yields its
    // digits without overflow.
    unsigned v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[sizeof digits - 1 - n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0)
        digits[sizeof digits - 1 - n++] = '-';
    m_text.append(QLatin1String(digits + sizeof digits - n, n));
    return handOn();
}

void TextBuffer::flush()
{
    if (!m_out || m_text.isEmpty())
        return;
    *m_out << m_text;
    m_text.resize(0);
}
