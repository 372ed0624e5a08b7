/*
 * Runs a two-step check for a newer release. startInfo requests info.txt, and xxx reads a release
 * number from the reply. If that number is newer, xxx sends sendInfoAvailable and stays in
 * InfoRequested until startDownload or reset is called. The state gates every step: startInfo only
 * works while Idle, startDownload only in InfoRequested with a newer number, and replies that
 * arrive while Idle are dropped. Each request is aborted once it grows past its size limit.
 */
#include "update.h"

#include "constants.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTextStream>
#include <QUrl>

Update::Update(QObject* parent) : QNetworkAccessManager(parent)
{
    // Every reply of this manager, whether finished or failed, ends in xxx.
    connect(this, &QNetworkAccessManager::finished, this, &Update::xxx);
}

void Update::startInfo()
{
    if (state != Idle)
        return;
    state = InfoRequested;
    version = -1;
    request(QStringLiteral("info.txt"), maxInfoSize);
}

void Update::startDownload()
{
    // Only once a newer release was offered, not while info.txt is on its way.
    if (state != InfoRequested || version <= releaseNumber)
        return;
    state = DownloadRequested;
    // For example, release 42 is fetched as "Terev_1.42.ZIP".
    request(QStringLiteral("Terev_1.%1.ZIP").arg(version), maxArchiveSize);
}

void Update::reset()
{
    // A reply still on its way afterwards finds the state Idle and is dropped in xxx.
    state = Idle;
}

void Update::request(const QString& fileName, qint64 maxSize)
{
    QNetworkReply* reply = get(QNetworkRequest(QUrl(updateBaseUrl() + fileName)));
    // The reply keeps everything that arrives in memory: stop at the limit.
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, maxSize](qint64 received, qint64 total) {
                // total is -1 when the size is unknown, so in that case only the received count
                // can trigger the abort.
                if (received > maxSize || total > maxSize)
                    reply->abort();
            });
}

void Update::xxx(QNetworkReply* reply)
{
    // Deleting the reply first frees it on every path below.
    reply->deleteLater();
    if (state == Idle)
        return;
    // An abort from the size limit also ends up here, as a cancelled request.
    if (reply->error() != QNetworkReply::NoError) {
        state = Idle;
        version = -1;
        data.clear();
        emit sendFailed();
        return;
    }
    if (state == InfoRequested) {
        readInfo(reply);
        if (version <= releaseNumber) {
            state = Idle;
            emit sendNoUpdate();
        } else {
            emit sendInfoAvailable(); // stays InfoRequested until the user answers
        }
    } else if (state == DownloadRequested) {
        data = reply->readAll();
        reply->close();
        emit sendDownloadAvailable();
        state = Idle;
    }
}

void Update::readInfo(QNetworkReply* reply)
{
    version = -1;
    const QByteArray text = reply->readAll();
    reply->close();
    QTextStream stream(text);
    int number = -1;
    // Reads the first whitespace-separated integer, so a text beginning "17" gives 17; on a
    // non-number the status is not Ok and version stays -1.
    stream >> number;
    if (stream.status() == QTextStream::Ok)
        version = number;
}
