#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>

class QNetworkReply;

// Asks the update folder (the user's setting updateBaseUrl) whether a newer
// release exists and, when the user agrees, downloads its archive into
// memory. The folder holds "info.txt", whose first item is the newest release
// number, and one archive "Terev_1.<release>.ZIP" per release. The main
// window asks the questions, saves the archive and reports failures.
class Update : public QNetworkAccessManager
{
    Q_OBJECT
public:
    enum State { Idle = 0, InfoRequested = 1, DownloadRequested = 2 };

    // Largest replies taken into memory; a larger one is aborted and
    // reported as a failure.
    static constexpr qint64 maxInfoSize = 64 * 1024;
    static constexpr qint64 maxArchiveSize = 256 * 1024 * 1024;

    explicit Update(QObject* parent = nullptr);

    // Only after sendInfoAvailable: downloads the archive of `version`.
    void startDownload();
    // Declines the offered download.
    void reset();

private:
    int state = Idle;

public:
    // Release number read from the server; -1 while reading or when none was read.
    int version = -1;
    // The downloaded archive.
    QByteArray data;

signals:
    void sendInfoAvailable();
    void sendDownloadAvailable();
    void sendNoUpdate();
    // A request failed (no server, no file, too large, aborted): nothing was
    // learnt, and the checker is idle again.
    void sendFailed();

public slots:
    // Only while idle: asks for "info.txt".
    void startInfo();

private slots:
    void xxx(QNetworkReply* reply);

private:
    void request(const QString& fileName, qint64 maxSize);
    void readInfo(QNetworkReply* reply);
};
