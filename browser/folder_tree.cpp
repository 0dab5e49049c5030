/*
 * Shows the computer's volumes, folders and, when allowed, archives as a tree read lazily from
 * disk. Each item carries its kind in item data, and volume items also carry their mount path.
 * GetPathTree builds a disk path by walking up to the volume, and FindNodeList walks down again,
 * reading each level through MakeChildList. A change of the current item starts a single-shot
 * timer whose timeout calls Change, which hands the path to the archive object and may start an
 * extraction. m_building and the m_quiet counter keep rebuilds from passing changes on.
 */
#include "browser/folder_tree.h"

#include "archive/archive_extractor.h"
#include "browser/core/folder_entries.h"
#include "browser/core/volume_list.h"
#include "controls/wait_cursor.h"
#include "platform/file_trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QStorageInfo>
#include <QTimer>

#include <algorithm>

namespace korimo {

namespace {

// Each item keeps its kind (folder, archive or volume number) in this role; volume items also keep
// their mount path, with a trailing slash, in the next one.
constexpr int kKindRole = Qt::UserRole;
constexpr int kMountRole = Qt::UserRole + 1;

// nativeName and displayName are the two directions of Qt's file name encoding, used wherever a
// path crosses between QString and std::string.
std::string nativeName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString displayName(const std::string &name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

QString withSlash(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

// Holds a counter up while it lives.
class CountGuard
{
public:
    // A counter rather than a flag lets guards nest: FindNodeList holds one while each
    // MakeChildList it calls holds another, and m_quiet drops back to zero only when the outer
    // guard ends.
    explicit CountGuard(int &count)
        : m_count(count)
    {
        ++m_count;
    }
    ~CountGuard() { --m_count; }
    CountGuard(const CountGuard &) = delete;
    CountGuard &operator=(const CountGuard &) = delete;

private:
    int &m_count;
};

// True when node is item itself or one of item's ancestors.
bool isWithin(const QTreeWidgetItem *item, const QTreeWidgetItem *node)
{
    for (const QTreeWidgetItem *up = item; up; up = up->parent()) {
        if (up == node)
            return true;
    }
    return false;
}

} // namespace

TFolderTree::TFolderTree(QWidget *parent, const std::string &tempRoot)
    : QTreeWidget(parent)
    , m_archive(std::make_unique<TArchiveFile>(tempRoot))
{
    setHeaderHidden(true);
    setColumnCount(1);
    // Deep or long names scroll sideways instead of being cut to "…".
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setAccessibleName(QStringLiteral("フォルダ一覧"));
    m_archive->Remover = moveFileToTrash;
    m_extractor = new TArchiveExtractor(this);
    // LastResult is stored before OnExtracted goes out, so receivers can read it from Archive() as
    // well as from the argument.
    connect(m_extractor, &TArchiveExtractor::Finished, this, [this](const ExtractResult &result) {
        m_archive->LastResult = result;
        emit OnExtracted(this, result);
    });

    m_folderIcon = m_icons.icon(QFileIconProvider::Folder);
    // When the theme has an open-folder icon, its 16 to 32 pixel versions are added for the
    // Selected mode, so the current folder is drawn open.
    const QIcon open = QIcon::fromTheme(QStringLiteral("folder-open"));
    if (!open.isNull()) {
        for (int size : { 16, 22, 24, 32 })
            m_folderIcon.addPixmap(open.pixmap(size), QIcon::Selected);
    }

    // On timeout the timer passes on whatever item is current at that moment, not the item that
    // started it.
    m_changeTimer = new QTimer(this);
    m_changeTimer->setSingleShot(true);
    m_changeTimer->setInterval(kDefaultChangeDelay);
    connect(m_changeTimer, &QTimer::timeout, this, [this] { Change(currentItem()); });
    connect(this, &QTreeWidget::currentItemChanged, this, &TFolderTree::currentChanged);
    connect(this, &QTreeWidget::itemExpanded, this, &TFolderTree::nodeExpanded);
    m_volumes = SystemVolumes();
    BuildDriveList();
}

TFolderTree::~TFolderTree()
{
    // The extraction ends before the archive object removes what it wrote.
    m_extractor->CancelAndWait();
}

int TFolderTree::ChangeDelay() const
{
    return m_changeTimer->interval();
}

void TFolderTree::SetChangeDelay(int ms)
{
    m_changeTimer->setInterval(ms);
}

std::vector<TFolderTree::Volume> TFolderTree::SystemVolumes() const
{
    std::vector<Volume> volumes;
    const QString home = withSlash(QDir::homePath());
    // Home is left out when it is the root itself, which the next entry already covers, or when it
    // is not a folder.
    if (home != QStringLiteral("/") && QFileInfo(home).isDir()) {
        volumes.push_back({ home, QStringLiteral("ホーム"),
            QIcon::fromTheme(
                QStringLiteral("user-home"), m_icons.icon(QFileIconProvider::Folder)) });
    }
    volumes.push_back({ QStringLiteral("/"), QStringLiteral("ファイルシステム"),
        m_icons.icon(QFileIconProvider::Drive) });
    for (const MountedVolume &mounted : MountedVolumes()) {
        const QString path = displayName(mounted.MountPath);
        const QStorageInfo storage(path);
        QString text = storage.displayName();
        // A label that is empty or only repeats the path falls back to the last folder name:
        // "/media/usb/" chopped to "/media/usb" gives "usb".
        if (text.isEmpty() || text == path || text + u'/' == path)
            text = QFileInfo(path.chopped(1)).fileName();
        volumes.push_back({ path, text, m_icons.icon(QFileIconProvider::Drive) });
    }
    return volumes;
}

void TFolderTree::SetVolumes(const std::vector<Volume> &volumes)
{
    m_volumes = volumes;
    m_customVolumes = true;
    BuildDriveList();
}

void TFolderTree::BuildDriveList()
{
    setUpdatesEnabled(false);
    // m_building makes currentChanged, nodeExpanded and Change ignore whatever clear() and the new
    // items set off, and the timer is stopped so a change pending for the old items is not passed
    // on.
    m_building = true;
    m_changeTimer->stop();
    clear();
    if (!m_customVolumes)
        m_volumes = SystemVolumes();
    auto *root = new QTreeWidgetItem(this, { QStringLiteral("コンピューター") });
    root->setIcon(0, m_icons.icon(QFileIconProvider::Computer));
    root->setData(0, kKindRole, int(nkFolder));
    // Volumes are numbered in list order from 65, so the first is 65 and the second 66; DriveNum
    // subtracts 64 again.
    int kind = nkFirstVolume;
    for (const Volume &v : m_volumes) {
        auto *node = new QTreeWidgetItem(root, { v.Text });
        node->setIcon(0, v.Icon);
        node->setToolTip(0, v.Path);
        node->setData(0, kKindRole, kind++);
        node->setData(0, kMountRole, withSlash(v.Path));
        // A volume always offers to expand, even one whose medium is missing.
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    root->setExpanded(true);
    m_building = false;
    setUpdatesEnabled(true);
}

int TFolderTree::NodeKind(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKindRole).toInt() : -1;
}

QIcon TFolderTree::archiveIcon(const QString &path)
{
    // Icons are cached by lower-cased extension, so "a.ZIP" and "b.zip" share the icon looked up
    // for whichever came first.
    const QString ext = QFileInfo(path).suffix().toLower();
    auto found = m_archiveIcons.find(ext);
    if (found == m_archiveIcons.end())
        found = m_archiveIcons.insert(ext, m_icons.icon(QFileInfo(path)));
    return *found;
}

QTreeWidgetItem *TFolderTree::MakeFolderNode(
    const QString &path, const QString &text, QTreeWidgetItem *parent, int kind)
{
    auto *node = new QTreeWidgetItem(parent, { text });
    node->setIcon(0, kind == nkArchive ? archiveIcon(path) : m_folderIcon);
    node->setData(0, kKindRole, kind);
    return node;
}

bool TFolderTree::isArchiveName(const std::string &name) const
{
    return m_archEnabled && m_archive->EnableArchive(name);
}

bool TFolderTree::CheckChild(const QString &path) const
{
    // Only probes whether the folder has anything to show, using the same archive filter as a full
    // listing, to decide whether an expand arrow is drawn.
    return HasFolderEntries(nativeName(withSlash(path)),
        [this](const std::string &name) { return isArchiveName(name); });
}

void TFolderTree::rebuildChildren(QTreeWidgetItem *node, const QString &folder)
{
    // Old children are taken off and deleted before the folder is read again; folder must end in
    // "/" because child paths are built as folder + name.
    qDeleteAll(node->takeChildren());
    const std::vector<FolderEntry> entries = ListFolderEntries(
        nativeName(folder), [this](const std::string &name) { return isArchiveName(name); });
    std::vector<std::pair<QString, bool>> named;
    named.reserve(entries.size());
    for (const FolderEntry &e : entries)
        named.emplace_back(displayName(e.Name), e.IsFolder);
    // Sorted here by the locale's order of the display names, not by the bytes on disk.
    std::sort(named.begin(), named.end(), [](const auto &a, const auto &b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    for (const auto &[name, isFolder] : named) {
        QTreeWidgetItem *child
            = MakeFolderNode(folder + name, name, node, isFolder ? nkFolder : nkArchive);
        // Archives are leaves; a folder offers to expand when it has something to show.
        child->setChildIndicatorPolicy(isFolder && CheckChild(folder + name)
                ? QTreeWidgetItem::ShowIndicator
                : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
}

QTreeWidgetItem *TFolderTree::descend(QTreeWidgetItem *node, QString folder, const QString &path)
{
    // Walks path's components below folder and matches children by their text. For folder
    // "/home/u/" and path "/home/u/a/b/", "a" is found, rebuilt from "/home/u/a/" and opened, then
    // "b" is returned with its own children unread. A missing component gives nullptr.
    const QStringList components = path.mid(folder.size()).split(u'/', Qt::SkipEmptyParts);
    for (int i = 0; i < components.size(); ++i) {
        QTreeWidgetItem *next = nullptr;
        for (int k = 0; k < node->childCount() && !next; ++k) {
            if (node->child(k)->text(0) == components[i])
                next = node->child(k);
        }
        if (!next)
            return nullptr;
        node = next;
        folder += components[i] + u'/';
        if (i + 1 < components.size()) {
            rebuildChildren(node, folder);
            node->setExpanded(true);
        }
    }
    return node;
}

void TFolderTree::MakeChildList(QTreeWidgetItem *node, const QString &folder)
{
    if (!node || folder.isEmpty())
        return;
    // The selected node may lie below: it is found again in the rebuilt children without
    // passing a change on, unless it is gone from the disk.
    QTreeWidgetItem *current = currentItem();
    // Only a current item strictly below node is remembered, and by path, because the rebuild
    // deletes it.
    const QString keep
        = current && current != node && isWithin(current, node) ? GetPathTree(current) : QString();
    const bool keepExpanded = !keep.isEmpty() && current->isExpanded();
    bool found = false;
    {
        // Deleting the old children can move the current item; the guard keeps those moves, and
        // the reselection below, from starting the change timer.
        const CountGuard quiet(m_quiet);
        setUpdatesEnabled(false);
        rebuildChildren(node, folder);
        if (!keep.isEmpty()) {
            if (QTreeWidgetItem *again = descend(node, folder, keep)) {
                // A kept node that was open is read and opened again, because descend leaves the
                // last level unread.
                if (keepExpanded) {
                    rebuildChildren(again, keep);
                    again->setExpanded(true);
                }
                setCurrentItem(again);
                found = true;
            }
        }
        setUpdatesEnabled(true);
    }
    // The selection is gone from disk, so node becomes current. This happens outside the guard, so
    // the change is passed on unless an outer guard is still held.
    if (!keep.isEmpty() && !found)
        setCurrentItem(node);
}

void TFolderTree::nodeExpanded(QTreeWidgetItem *node)
{
    // Rebuilds set off their own expansions, which are ignored here; the root has no folder to
    // read.
    if (m_quiet || m_building || !node->parent())
        return;
    const WaitCursor wait;
    // A node is read anew every time it is opened, so the tree follows the disk; an empty folder
    // loses its arrow.
    MakeChildList(node, GetPathTree(node));
    if (node->childCount() == 0)
        node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QString TFolderTree::GetPathTree(const QTreeWidgetItem *node) const
{
    QString result;
    // Walks up to the volume: a folder adds "name/", an archive adds its name alone and is always
    // last, and the volume puts its mount path in front. With mount "/media/usb/", folder "photos"
    // and archive "a.zip", the path is "/media/usb/photos/a.zip". The root and null give an empty
    // string.
    for (const QTreeWidgetItem *up = node; up && up->parent(); up = up->parent()) {
        const int kind = NodeKind(up);
        if (kind == nkArchive) {
            result = up->text(0);
        } else if (kind >= nkFirstVolume && kind != nkArchive) {
            return up->data(0, kMountRole).toString() + result;
        } else {
            result = up->text(0) + u'/' + result;
        }
    }
    return result;
}

QTreeWidgetItem *TFolderTree::FindNodeList(const QString &path)
{
    QString p = path;
    // Trailing slashes are cut first (a lone "/" stays), then trailing blanks and control
    // characters; only absolute paths are looked up.
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    while (!p.isEmpty() && (p.back().isSpace() || p.back().category() == QChar::Other_Control))
        p.chop(1);
    if (!p.startsWith(u'/') || topLevelItemCount() == 0)
        return nullptr;
    const QString wanted = withSlash(p);
    QTreeWidgetItem *root = topLevelItem(0);
    QTreeWidgetItem *node = nullptr;
    QString folder;
    // The volume whose mount path is the longest prefix wins: for "/media/usb/x/" both "/" and
    // "/media/usb/" match, and the latter is taken.
    for (int i = 0; i < root->childCount(); ++i) {
        const QString mount = root->child(i)->data(0, kMountRole).toString();
        if (wanted.startsWith(mount) && mount.size() > folder.size()) {
            node = root->child(i);
            folder = mount;
        }
    }
    if (!node)
        return nullptr;
    // Every level on the way is read and opened, and the guard keeps those expansions and any
    // reselection quiet until the walk ends.
    const CountGuard quiet(m_quiet);
    for (const QString &component : p.mid(folder.size()).split(u'/', Qt::SkipEmptyParts)) {
        if (NodeKind(node) == nkArchive)
            return nullptr;
        MakeChildList(node, folder);
        node->setExpanded(true);
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < node->childCount() && !next; ++i) {
            if (node->child(i)->text(0) == component)
                next = node->child(i);
        }
        if (!next)
            return nullptr;
        node = next;
        folder += component + u'/';
    }
    return node;
}

void TFolderTree::SetDirectory(const QString &path)
{
    setUpdatesEnabled(false);
    QTreeWidgetItem *node = FindNodeList(path);
    if (node) {
        // An open node would not be read again by opening it.
        if (node->isExpanded() && node->parent())
            MakeChildList(node, GetPathTree(node));
        node->setExpanded(true);
        // Selected after FindNodeList's guard has ended, so the usual delayed change follows.
        setCurrentItem(node);
        scrollToItem(node, PositionAtTop);
    }
    setUpdatesEnabled(true);
}

QString TFolderTree::GetFilePath() const
{
    return GetPathTree(currentItem());
}

QString TFolderTree::GetDirectory() const
{
    const QTreeWidgetItem *node = currentItem();
    if (!node)
        return QString();
    if (NodeKind(node) == nkArchive)
        return displayName(m_archive->TempFolder);
    return GetPathTree(node);
}

QString TFolderTree::GetNodeName() const
{
    return currentItem() ? currentItem()->text(0) : QString();
}

bool TFolderTree::GetArchiveCheck() const
{
    return NodeKind(currentItem()) == nkArchive;
}

bool TFolderTree::DeleteSelected()
{
    QTreeWidgetItem *node = currentItem();
    if (NodeKind(node) != nkArchive)
        return false;
    const QString path = GetPathTree(node);
    // An extraction of this very archive is cancelled and waited for before the file is moved.
    if (path == displayName(m_archive->ArchivePath))
        m_extractor->CancelAndWait();
    if (!moveFileToTrash(nativeName(path)))
        return false;
    delete node;
    // The tree moves to the archive's folder: "/media/usb/photos/a.zip" gives
    // "/media/usb/photos/".
    SetDirectory(path.left(path.lastIndexOf(u'/') + 1));
    return true;
}

void TFolderTree::SetArchEnable(bool on)
{
    if (on == m_archEnabled)
        return;
    // The path is taken while the old tree is still current. A selected archive is cut back to its
    // folder, whose node exists whether archives are on or off.
    QString remembered = GetFilePath();
    m_archEnabled = on;
    if (GetArchiveCheck())
        remembered = remembered.left(remembered.lastIndexOf(u'/') + 1);
    BuildDriveList();
    SetDirectory(remembered);
}

QTreeWidgetItem *TFolderTree::volumeNode(const QTreeWidgetItem *node) const
{
    // Climbs until the parent is the root, which gives the volume item; the root itself and null
    // come back unchanged.
    while (node && node->parent() && node->parent()->parent())
        node = node->parent();
    return const_cast<QTreeWidgetItem *>(node);
}

int TFolderTree::DriveNum() const
{
    const QTreeWidgetItem *node = currentItem();
    if (!node)
        return 0;
    // The first volume gives 65 - 64 = 1.
    return NodeKind(volumeNode(node)) - 64;
}

qint64 TFolderTree::VolumeFree() const
{
    const QTreeWidgetItem *volume = volumeNode(currentItem());
    if (!volume || !volume->parent())
        return 0;
    const QStorageInfo storage(volume->data(0, kMountRole).toString());
    // A mount path QStorageInfo cannot read, or one that is not ready, reports 0.
    if (!storage.isValid() || !storage.isReady())
        return 0;
    return storage.bytesAvailable() / 1024;
}

QString TFolderTree::VolumeFreeText(qint64 kilobytes)
{
    // Thousands are always grouped, also where the locale would leave them bare.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // Above 10240 KB the value is rounded to megabytes, so 1536000 KB gives 1500 MB, while 10240
    // KB itself stays in KB.
    if (kilobytes > 10240)
        return locale.toString(qRound64(double(kilobytes) / 1024.0)) + QStringLiteral(" MB");
    return locale.toString(kilobytes) + QStringLiteral(" KB");
}

QString TFolderTree::VolumeFreeStr() const
{
    return VolumeFreeText(VolumeFree());
}

void TFolderTree::currentChanged()
{
    if (m_building || m_quiet)
        return;
    // Restarting the timer drops an earlier change that is still waiting, so a run of moves
    // quicker than the delay passes on only the last node.
    m_changeTimer->start();
}

void TFolderTree::ApplyChangeNow()
{
    m_changeTimer->stop();
    Change(currentItem());
}

void TFolderTree::Change(QTreeWidgetItem *node)
{
    if (m_building)
        return;
    const std::string path = nativeName(GetPathTree(node));
    TArchiveFile &archive = *m_archive;
    // Only a new folder or archive stops an extraction and clears its folder.
    const bool same = path == archive.Directory
        || (!archive.ArchivePath.empty() && path == archive.ArchivePath);
    if (!same) {
        m_extractor->CancelAndWait();
        // The archive object is told the new path and returns a request when it wants an
        // extraction; OnChange goes out before that extraction starts.
        const std::optional<ExtractRequest> request = archive.ChangeDirectory(path);
        emit OnChange(this);
        if (request)
            m_extractor->Start(*request, archive.ShowProgress);
        return;
    }
    // Reselecting the same folder or archive leaves the extraction running and only sends OnChange
    // again.
    emit OnChange(this);
}

} // namespace korimo
