#pragma once

#include "numbertext.h"

#include <QLatin1String>
#include <QString>

class QTextStream;

// Text of an export file put together in memory, numbers in the stream's
// default notation (NumberText), and handed to the file's text stream in
// large pieces, so that the stream's encoding stays the file's only one.
// Without a stream it keeps everything (text()).
class TextBuffer
{
public:
    TextBuffer() = default;
    explicit TextBuffer(QTextStream* out) : m_out(out) {}
    ~TextBuffer() { flush(); }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    TextBuffer& operator<<(double value)
    {
        NumberText::appendNumber(m_text, value);
        return handOn();
    }
    TextBuffer& operator<<(float value) { return *this << double(value); }
    TextBuffer& operator<<(int value);
    TextBuffer& operator<<(char c)
    {
        m_text.append(QLatin1Char(c));
        return handOn();
    }
    // Latin-1, as the stream takes a char string.
    TextBuffer& operator<<(const char* text) { return *this << QLatin1String(text); }
    TextBuffer& operator<<(QLatin1String text)
    {
        m_text.append(text);
        return handOn();
    }
    TextBuffer& operator<<(const QString& text)
    {
        m_text.append(text);
        return handOn();
    }

    // QString::number(value, 'f', decimals).
    TextBuffer& fixed(double value, int decimals)
    {
        NumberText::appendFixed(m_text, value, decimals);
        return handOn();
    }

    const QString& text() const { return m_text; }

    // Everything kept so far goes to the stream.
    void flush();

private:
    TextBuffer& handOn()
    {
        if (m_out && m_text.size() >= chunk)
            flush();
        return *this;
    }

    static constexpr int chunk = 1 << 16;
    QTextStream* m_out = nullptr;
    QString m_text;
};
