#pragma once

#include <QByteArray>
#include <QDataStream>

// The bytes operator<< gives for a value, at a stream version (the project
// file's by default), big-endian.
template <typename T>
QByteArray written(const T& value, int version = QDataStream::Qt_5_1)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(version);
    s << value;
    return bytes;
}

// The same in another byte order.
template <typename T>
QByteArray written(const T& value, QDataStream::ByteOrder order)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_5_1);
    s.setByteOrder(order);
    s << value;
    return bytes;
}

// The bytes a data set's write() gives.
template <typename T>
QByteArray writtenSet(const T& set)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_5_1);
    set.write(s);
    return bytes;
}
