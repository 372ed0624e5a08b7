/*
 * Holds the project's data sets in a name-keyed map of raw pointers and a parallel map of shared
 * owners. User actions become undo commands, and their redo and undo call back into the editing
 * operations here. Each edit ends on the data road, which emits names, enabled flags and sample
 * pointers per type. A completed road frees retired data sets that the views could still point
 * into. holdRoad and releaseRoad merge a multi-file import into one road. A project is saved
 * whole, and it is loaded in two passes, a check and then a read, with the IP spin boxes kept in
 * step with the window.
 */
#include "workspace.h"

#include "cableinfodialog.h"
#include "constants.h"
#include "dataloader.h"
#include "filedialogs.h"
#include "managersetting.h"
#include "projectcodec.h"
#include "streamutil.h"
#include "topmanager.h"
#include "undocmd.h"
#include "wholefile.h"
#include "zanmanager.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSpinBox>
#include <QUndoStack>

#include <algorithm>
#include <memory>

WorkSpace::WorkSpace(QObject* parent)
    : QObject(parent), m_projectName(tr("New project")), m_undoStack(new QUndoStack(this))
{
}

WorkSpace::~WorkSpace() = default;

DataManager* WorkSpace::manager(const QString& name) const
{
    // An unknown name yields null, never an inserted entry.
    return managers.value(name, nullptr);
}

QWidget* WorkSpace::parentWidget() const
{
    return qobject_cast<QWidget*>(parent());
}

void WorkSpace::setIpDelayBox(QSpinBox* box)
{
    // Only the first non-null box is taken. Later calls return early, so the slot is connected
    // once.
    if (ipDelayBox || !box)
        return;
    ipDelayBox = box;
    // The range and step match onIpEditingFinished, which only accepts multiples of 20.
    box->setRange(20, 520);
    box->setSingleStep(20);
    box->setValue(int(ipWindow.start));
    connect(box, &QSpinBox::editingFinished, this, &WorkSpace::onIpEditingFinished);
}

void WorkSpace::setIpDurationBox(QSpinBox* box)
{
    if (ipDurationBox || !box)
        return;
    ipDurationBox = box;
    box->setRange(20, 520);
    box->setSingleStep(20);
    // The box shows the window's length, not its end: the default {20, 80} shows 60.
    box->setValue(int(ipWindow.end - ipWindow.start));
    connect(box, &QSpinBox::editingFinished, this, &WorkSpace::onIpEditingFinished);
}

QStringList WorkSpace::managerNames() const
{
    static const QString stepSeparator = QStringLiteral(" : ");
    QStringList names;
    for (auto it = managers.cbegin(); it != managers.cend(); ++it) {
        const QString& name = it.key();
        // lastIndexOf makes only the final separator count.
        const int sep = name.lastIndexOf(stepSeparator);
        // The suffix must be non-empty and all digits. "s.q7vSession : 3" gives "s.q7vSession",
        // while "a : b" and "a : " stay whole. Several steps of one session give repeated names.
        bool isStep = sep >= 0 && sep + stepSeparator.size() < name.size();
        for (int i = sep + stepSeparator.size(); isStep && i < name.size(); ++i)
            isStep = name.at(i) >= QLatin1Char('0') && name.at(i) <= QLatin1Char('9');
        names << (isStep ? name.left(sep) : name);
    }
    return names;
}

void WorkSpace::clear()
{
    m_projectPath.clear();
    m_projectName = tr("New project");
    modified = false;
    m_undoStack->clear(); // frees the commands' data sets that are out of the map
    // Map entries are retired, not freed. The completed road in sendAllData then releases those
    // that no command holds.
    clearManagers();
    sendAllManagerNames();
    sendAllData();
}

bool WorkSpace::saveProject(const QString& path)
{
    // A failed save leaves the previous project file as it was.
    QString name = QFileInfo(path).fileName();
    // Every case-sensitive occurrence of projectExtension in the file name is removed, not only a
    // trailing one.
    name.remove(projectExtension, Qt::CaseSensitive);
    const WholeFileResult written = writeWholeFile(path, [&](QFileDevice& file) {
        return writeProject(&file, managers, name, ipWindow);
    });
    // The project name and the modified flag change only after a complete write.
    if (written != WholeFileResult::Written)
        return false;
    m_projectName = name;
    modified = false;
    return true;
}

bool WorkSpace::loadProject(const QString& path)
{
    QFile file;
    // Unlike a failed check, a file that cannot be opened also empties the open project.
    if (!openRegularFile(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        clear();
        return false;
    }
    // The file is checked through first, one sample at a time, so that a
    // damaged file leaves the open project as it was; only then is the open
    // project let go and the file read for keeps. Reading it while still
    // holding the open project would double the peak of every reload.
    {
        SizedFileReader checker(&file);
        // A rejected file or a device error returns here with the open project untouched.
        if (!checkProject(&checker) || file.error() != QFileDevice::NoError)
            return false;
    }
    // From here on, a failure returns false with the project already emptied by clear.
    clear();
    if (!file.seek(0))
        return false;
    SizedFileReader reader(&file);
    std::unique_ptr<ProjectContent> content = readProject(&reader);
    if (!content || file.error() != QFileDevice::NoError)
        return false;
    for (auto& entry : content->managers)
        insertManager(entry.first, std::shared_ptr<DataManager>(entry.second.release()));
    m_projectName = content->name;

    const IpWindow& window = content->ipWindow;
    if (ipDelayBox)
        ipDelayBox->setValue(int(window.start));
    if (ipDurationBox)
        ipDurationBox->setValue(int(window.end - window.start));
    // Also pushes the window into every resistivity-and-IP data set and sends their data if there
    // are any.
    setIpWindow(window);

    sendAllManagerNames();
    // Its completed road releases the data sets that clear retired.
    sendAllData();
    // The path is set only on success; a failure leaves the empty path that clear set.
    m_projectPath = path;
    return true;
}

void WorkSpace::sendManagerNames(int type)
{
    // Other type values are ignored because the pending flags have one slot per type.
    if (type != DataManager::ZanType && type != DataManager::TopType)
        return;
    if (roadHolds > 0) {
        namesPending[type] = true;
        return;
    }
    QStringList names;
    QList<bool> enabled;
    // The QMap iterates in key order, so names and enabled flags are parallel lists in name order.
    for (DataManager* m : qAsConst(managers)) {
        if (m->type() != type)
            continue;
        names << m->name();
        enabled << m->isEnabled();
    }
    if (type == DataManager::ZanType)
        emit sendZanManagerNames(names, enabled);
    else
        emit sendTopManagerNames(names, enabled);
}

void WorkSpace::sendManagerEnabledOptions(int type)
{
    if (type != DataManager::ZanType && type != DataManager::TopType)
        return;
    // Unlike names and data, these flags go out even while the road is held.
    QList<bool> enabled;
    for (DataManager* m : qAsConst(managers))
        if (m->type() == type)
            enabled << m->isEnabled();
    if (type == DataManager::ZanType)
        emit sendZanManagerEnabledOptions(enabled);
    else
        emit sendTopManagerEnabledOptions(enabled);
}

void WorkSpace::sendData(int type, bool completed)
{
    // While held, a send is only noted for the two known types; any other type is dropped.
    if (roadHolds > 0) {
        if (type == DataManager::ZanType || type == DataManager::TopType)
            dataPending[type] = true;
        return;
    }
    if (type == DataManager::ZanType) {
        QList<const ZanUnit*> data;
        // Disabled data sets add nothing. The list points into the data sets, which is why removed
        // ones are retired and not freed.
        for (DataManager* m : qAsConst(managers))
            if (const ZanManager* zan = m->asZanManager())
                if (zan->isEnabled())
                    zan->appendUnitPointers(data);
        emit sendZanData(data);
    } else if (type == DataManager::TopType) {
        QList<const TopUnit*> data;
        for (DataManager* m : qAsConst(managers))
            if (const TopManager* top = m->asTopManager())
                if (top->isEnabled())
                    top->appendUnitPointers(data);
        emit sendTopData(data);
    } else {
        return;
    }
    // Marked retired sets stay alive until a completed send erases them.
    for (Retired& r : retired)
        if (r.manager->type() == type)
            r.roadSent = true;
    // In sendAllData, the resistivity-and-IP send only marks; the topography send completes and
    // erases the marked sets of both types.
    if (!completed)
        return;
    emit sendCompleted();
    // Every view has taken a road without these data sets: the last reference
    // that is not a command's goes.
    retired.erase(std::remove_if(retired.begin(), retired.end(),
                                 [](const Retired& r) { return r.roadSent; }),
                  retired.end());
}

void WorkSpace::holdRoad()
{
    ++roadHolds;
}

void WorkSpace::releaseRoad()
{
    // A release without a hold does nothing. With nested holds, only the last release sends.
    if (roadHolds == 0 || --roadHolds > 0)
        return;
    const bool names[2] = {namesPending[0], namesPending[1]};
    const bool data[2] = {dataPending[0], dataPending[1]};
    // The flags are copied and reset before any sending, so the sends below start from clean
    // flags.
    namesPending[0] = namesPending[1] = dataPending[0] = dataPending[1] = false;
    for (int type : {DataManager::ZanType, DataManager::TopType})
        if (names[type])
            sendManagerNames(type);
    // The first send completes only when no topography send follows, so one release emits exactly
    // one sendCompleted.
    if (data[DataManager::ZanType])
        sendData(DataManager::ZanType, !data[DataManager::TopType]);
    if (data[DataManager::TopType])
        sendData(DataManager::TopType, true);
}

void WorkSpace::retire(std::shared_ptr<DataManager> m)
{
    if (m)
        retired.push_back(Retired{std::move(m), false});
}

void WorkSpace::insertManager(const QString& key, const std::shared_ptr<DataManager>& m)
{
    // A new key yields a null owner, which retire ignores.
    const std::shared_ptr<DataManager> old = managerOwners.value(key);
    // Re-inserting the same object must not retire it, since that would keep a second reference to
    // a set that is still live.
    if (old != m)
        retire(old);
    managers.insert(key, m.get());
    managerOwners.insert(key, m);
}

void WorkSpace::clearManagers()
{
    for (const std::shared_ptr<DataManager>& m : qAsConst(managerOwners))
        retire(m);
    managers.clear();
    managerOwners.clear();
}

void WorkSpace::sendAllData()
{
    sendData(DataManager::ZanType, false);
    sendData(DataManager::TopType, true);
}

void WorkSpace::sendAllManagerNames()
{
    sendManagerNames(DataManager::ZanType);
    sendManagerNames(DataManager::TopType);
}

void WorkSpace::sendSettingsAccepted(int type)
{
    if (type == DataManager::ZanType)
        emit sendZanManagerSettingsAccepted();
    else
        emit sendTopManagerSettingsAccepted();
}

void WorkSpace::addManager(DataManager* m)
{
    if (!m)
        return;
    // A data set the workspace already holds keeps its one owner.
    std::shared_ptr<DataManager> owner;
    // The workspace's existing owner is reused, because wrapping an owned pointer in a new
    // shared_ptr would give two owners that each delete it.
    for (const std::shared_ptr<DataManager>& held : qAsConst(managerOwners))
        if (held.get() == m)
            owner = held;
    for (const Retired& r : retired)
        if (r.manager.get() == m)
            owner = r.manager;
    addManager(owner ? owner : std::shared_ptr<DataManager>(m));
}

void WorkSpace::addManager(const std::shared_ptr<DataManager>& m)
{
    if (!m)
        return;
    // The key is the data set's own name, and a set already under that name is retired.
    insertManager(m->name(), m);
    sendManagerNames(m->type());
    sendData(m->type(), true);
}

void WorkSpace::removeManager(const QString& name)
{
    DataManager* m = manager(name);
    if (!m)
        return;
    const int type = m->type();
    // take returns the owner so that retire can keep the set alive until a completed road of its
    // type.
    retire(managerOwners.take(name));
    // Both maps must keep the same keys, so the raw pointer goes too.
    managers.remove(name);
    sendManagerNames(type);
    sendData(type, true);
}

void WorkSpace::setManagerEnabled(const QString& name, bool enabled)
{
    DataManager* m = manager(name);
    if (!m)
        return;
    m->setEnabled(enabled);
    sendSettingsAccepted(m->type());
    sendManagerEnabledOptions(m->type());
    sendData(m->type(), true);
}

void WorkSpace::setManagerRotated(const QString& name, bool rotated)
{
    DataManager* m = manager(name);
    if (!m)
        return;
    m->setRotated(rotated);
    sendSettingsAccepted(m->type());
    sendData(m->type(), true);
}

void WorkSpace::setManagerPosition(const QString& name, double position)
{
    DataManager* m = manager(name);
    if (!m)
        return;
    m->setPosition(position, nullptr);
    sendSettingsAccepted(m->type());
    sendData(m->type(), true);
}

void WorkSpace::enableSamples(const ManagersAndSamples& managerNamesAndSamples, bool enabled)
{
    bool zanTouched = false;
    bool topTouched = false;
    // Names not in the map are skipped, and each type is sent at most once however many sets
    // changed.
    for (auto it = managerNamesAndSamples.cbegin(); it != managerNamesAndSamples.cend(); ++it) {
        DataManager* m = manager(it.key());
        if (!m)
            continue;
        m->enableSamples(it.value(), enabled);
        if (m->type() == DataManager::ZanType)
            zanTouched = true;
        else if (m->type() == DataManager::TopType)
            topTouched = true;
    }
    if (zanTouched)
        sendData(DataManager::ZanType, true);
    if (topTouched)
        sendData(DataManager::TopType, true);
}

void WorkSpace::setIpWindow(const IpWindow& window)
{
    ipWindow = window;
    // The window is stored even with no resistivity-and-IP sets; any only decides whether data is
    // sent.
    bool any = false;
    for (DataManager* m : qAsConst(managers)) {
        if (ZanManager* zan = m->asZanManager()) {
            zan->setIpWindow(window);
            any = true;
        }
    }
    if (any)
        sendData(DataManager::ZanType, true);
}

void WorkSpace::onIpEditingFinished()
{
    if (!ipDelayBox || !ipDurationBox)
        return;
    // With the default window {20, 80}, a is 20 and b is 60.
    const int a = qRound(ipWindow.start);
    const int b = qRound(ipWindow.end - ipWindow.start);
    const int d = ipDelayBox->value();
    const int w = ipDurationBox->value();
    // A typed value off the step, such as a delay of 30, resets both boxes to the current window.
    if (d % 20 != 0 || w % 20 != 0) {
        ipDelayBox->setValue(a);
        ipDurationBox->setValue(b);
        return;
    }
    // Delay 40 with duration 60 gives IpWindow(40, 100). This change goes straight to setIpWindow
    // and is not put on the undo stack.
    if (d != a || w != b)
        setIpWindow(IpWindow(d, d + w));
}

void WorkSpace::onZanManagerCableConfig(QString managerName)
{
    DataManager* m = manager(managerName);
    const ZanManager* zan = m ? m->asZanManager() : nullptr;
    if (!zan)
        return;
    // Runs modally and blocks until the dialog closes.
    CableInfoDialog dialog(managerName, zan->measurementInfo().cableInfo, parentWidget());
    dialog.setMinimumSize(300, 400);
    dialog.exec();
}

void WorkSpace::undo()
{
    // The modified flag is set only when a step was actually undone.
    if (!m_undoStack->canUndo())
        return;
    m_undoStack->undo();
    modified = true;
}

void WorkSpace::redo()
{
    if (!m_undoStack->canRedo())
        return;
    m_undoStack->redo();
    modified = true;
}

void WorkSpace::cmdEnableSamples(ManagersAndSamples managerNamesAndSamples,
                                 bool enabled)
{
    // QUndoStack::push runs the command's redo at once, so this both applies the change and
    // records it.
    m_undoStack->push(new EnableSamplesCmd(this, managerNamesAndSamples, enabled));
    modified = true;
}

void WorkSpace::cmdRemoveManager(QString managerName)
{
    DataManager* m = manager(managerName);
    if (!m)
        return;
    // The command keeps its own copy, and its immediate redo retires the map's instance.
    m_undoStack->push(new RemoveManagerCmd(this, m));
    modified = true;
}

void WorkSpace::onZanSettingsChanged(QString managerName, QString settingName, QVariant value)
{
    onSettingsChanged(DataManager::ZanType, managerName, settingName, value);
}

void WorkSpace::onTopSettingsChanged(QString managerName, QString settingName, QVariant value)
{
    onSettingsChanged(DataManager::TopType, managerName, settingName, value);
}

void WorkSpace::onSettingsChanged(int type, const QString& managerName,
                                  const QString& settingName, const QVariant& value)
{
    switch (managerSetting(settingName)) {
    case ManagerSetting::Enabled:
        m_undoStack->push(new EnableManagerCmd(this, managerName, value.toBool()));
        // This runs after the push, whose redo already sent the enabled options once.
        sendManagerEnabledOptions(type);
        break;
    case ManagerSetting::Rotated:
        m_undoStack->push(new RotateManagerCmd(this, managerName, value.toBool()));
        break;
    case ManagerSetting::Position:
        // The current position is read before the push so that undo can restore it. An unknown
        // name pushes nothing.
        if (DataManager* m = manager(managerName))
            m_undoStack->push(
                new MoveManagerCmd(this, managerName, m->position(), value.toDouble()));
        break;
    case ManagerSetting::Unknown:
        break;
    }
    // The project is marked modified even for an unknown setting or an unknown name.
    modified = true;
}

void WorkSpace::cmdLoadZanManagers()
{
    loadManagers(DataManager::ZanType);
}

void WorkSpace::cmdLoadTopManagers()
{
    loadManagers(DataManager::TopType);
}

void WorkSpace::loadManagers(int type)
{
    const bool zan = type == DataManager::ZanType;
    FileDialogSetup setup;
    setup.fileMode = QFileDialog::ExistingFiles;
    setup.acceptMode = QFileDialog::AcceptOpen;
    if (zan) {
        setup.title = tr("Load resistivity & ip data files");
        setup.nameFilters = QStringList()
                            << instrumentTypeName(2) + QStringLiteral(" (*.q7vSession)")
                            << instrumentTypeName(1) + QStringLiteral(" (*.d2d)")
                            << tr("Simple text data") + QStringLiteral(" (*.abmnui)")
                            << tr("All files") + QStringLiteral(" (*.*)");
        setup.remembersFilter = true;
    } else {
        setup.title = tr("Load topography data files");
        setup.nameFilters = QStringList()
                            << tr("Terev topography files") + QStringLiteral(" (*.top)")
                            << tr("All files") + QStringLiteral(" (*.*)");
    }
    const QStringList files = execFileDialog(parentWidget(), setup).files;
    if (files.isEmpty())
        return;

    std::vector<std::unique_ptr<DataManager>> loaded;
    {
        DataLoader loader(files, type, managerNames(), ipWindow, zan ? parentWidget() : nullptr);
        // An empty loader or a cancelled dialog ends the import with nothing pushed.
        if (loader.isEmpty() || loader.exec() != QDialog::Accepted)
            return;
        loaded = loader.takeCheckedManagers();
    } // the data sets left unticked go with the dialog

    // One history entry per data set, but one data road for the whole import:
    // the views are rebuilt once, not once per file.
    holdRoad();
    // Each push's redo adds the set, but while the road is held its names and data are only noted.
    for (std::unique_ptr<DataManager>& m : loaded)
        m_undoStack->push(new LoadManagerCmd(this, std::move(m)));
    // Sends each noted type once, followed by a single sendCompleted.
    releaseRoad();
    // An empty result means nothing was ticked, so the project stays unmodified.
    if (!loaded.empty())
        modified = true;
}

uint pointHash(double x, double y)
{
    // (1.23456, 2) hashes "1.235,2.000", so points that agree to three decimals hash alike.
    return qHash(QStringLiteral("%1,%2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3));
}
