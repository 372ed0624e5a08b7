#pragma once

#include "datamanager.h"
#include "ipdata.h"

#include <QMap>
#include <QString>

#include <map>
#include <memory>

class QIODevice;

// The project file (*.tvx): a QDataStream of the toolkit's format of Qt 5.1,
// big-endian, holding the entry count, every data set as (name, type tag,
// the data set's own record) in name order, the project name and the IP
// window. The file has no magic number, version or lengths of its own.

// What a project file holds. The data sets belong to it until taken out.
struct ProjectContent
{
    // By entry name, which is each data set's own name.
    std::map<QString, std::unique_ptr<DataManager>> managers;
    QString name;
    IpWindow ipWindow;
};

// Writes the data sets in map order, the project name and the window. False
// when the stream reports an error; the device's own errors are its owner's.
bool writeProject(QIODevice* device, const QMap<QString, DataManager*>& managers,
                  const QString& name, const IpWindow& ipWindow);

// Reads a whole project, or nothing: null for a file that ends early or goes
// on after the IP window, holds a type tag other than the two data-set types,
// an entry whose name is not its data set's own or repeats an earlier one, or
// counts and lengths that its bytes cannot (or memory does not) hold.
std::unique_ptr<ProjectContent> readProject(QIODevice* device);

// Whether readProject would take the file, reading it through while holding
// one sample at a time.
bool checkProject(QIODevice* device);
