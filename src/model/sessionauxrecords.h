#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Small records of the instrument software that travel beside the session
// records. The program neither streams nor interprets them; they keep the
// instrument's initial values. Fields marked "unset" are left uninitialised
// by the instrument software as well.

struct SessionAuxRecord1
{
    SessionAuxRecord1() : value(40), flag(false) {}
    quint16 value;
    bool flag;
};

struct SessionAuxRecord2
{
    SessionAuxRecord2() : bytes{0, 0, 0, 0, 0, 0, 0, 0} {}
    quint32 word; // unset
    quint8 bytes[8];
};

struct SessionAuxRecord3
{
    SessionAuxRecord3() : byte(0), word(0), dword(0) {}
    quint8 byte;
    quint16 word;
    quint32 dword;
};

struct SessionAuxRecord4
{
    SessionAuxRecord4() : byte(255) {}
    quint8 byte;
};

struct SessionAuxRecord5
{
    SessionAuxRecord5() : words{0, 0, 1} {}
    quint16 words[3];
};

struct SessionAuxRecord6
{
    SessionAuxRecord6() : bytes{0, 0, 0} {}
    quint8 bytes[3];
};

struct SessionAuxRecord7
{
    SessionAuxRecord7() : bytes{0, 0, 0, 0, 0}, last(1) {}
    quint8 first; // unset
    quint8 bytes[5];
    quint8 last;
};

struct SessionAuxRecord8
{
    SessionAuxRecord8() : byte(0) {}
    quint8 byte;
    QDate date; // null
    QTime time; // null
};

// Two bytes taken from one 16-bit value, low byte first.
struct SessionAuxRecord9
{
    explicit SessionAuxRecord9(quint16 value) : low(quint8(value & 0xFF)), high(quint8(value >> 8)) {}
    quint8 low;
    quint8 high;
};

struct SessionAuxRecord10
{
    SessionAuxRecord10() : bytes{0, 0} {}
    quint8 bytes[2];
};

struct SessionAuxRecord11
{
    SessionAuxRecord11() : bytes{0, 0, 0} {}
    quint8 bytes[3];
    QDate date; // null
    QTime time; // null
};

struct SessionAuxRecord12
{
    SessionAuxRecord12() : bytes{0, 0}, last(1) {}
    quint8 bytes[2];
    quint8 third; // unset
    quint8 last;
    QString text1;
    QString text2;
    QString text3;
};

struct SessionAuxRecord13
{
    SessionAuxRecord13() : bytes{0, 0}, value(-298.0f) {}
    quint8 bytes[2];
    float value;
};
