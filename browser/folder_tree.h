// TFolderTree: the folder pane's tree. Its root "コンピューター" holds the volumes (the
// home folder, the root file system, then each mounted volume), below them the folders
// and, when ArchEnabled is on, the ZIP and LZH archives, shown as leaves. Children are
// read from disk when a node is expanded. Selecting a node tells the archive object,
// which the tree owns, which folder or archive is current (an archive is extracted on a
// thread of its own); OnChange follows after a short delay without further changes.
#pragma once

#include "archive/core/archive_file.h"

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QTreeWidget>

#include <memory>
#include <vector>

class QTimer;

namespace korimo {

class TArchiveExtractor;

class TFolderTree : public QTreeWidget
{
    Q_OBJECT
public:
    // NodeKind of a node: folders and the root 0, archives 255, volume k 65 + k.
    enum { nkFolder = 0, nkArchive = 255, nkFirstVolume = 65 };
    static constexpr int kDefaultChangeDelay = 50;

    // A volume as the tree shows it.
    struct Volume
    {
        QString Path; // the mount path, ending in "/"
        QString Text;
        QIcon Icon;
    };

    // tempRoot: the system's temporary folder the archive object extracts into.
    explicit TFolderTree(QWidget *parent = nullptr,
        const std::string &tempRoot = ExtractionFolder::DefaultTempRoot());
    ~TFolderTree() override;

    TArchiveFile &Archive() { return *m_archive; }
    const TArchiveFile &Archive() const { return *m_archive; }
    TArchiveExtractor &Extractor() { return *m_extractor; }

    bool ArchEnabled() const { return m_archEnabled; }
    void SetArchEnable(bool on);
    bool Building() const { return m_building; }
    int ChangeDelay() const;
    void SetChangeDelay(int ms);
    // The volumes under the root; the mounted ones of the system unless set (tests).
    void SetVolumes(const std::vector<Volume> &volumes);
    std::vector<Volume> SystemVolumes() const;

    void BuildDriveList();
    // A selection change waiting for the change delay is passed on now; without one,
    // the current node is passed on again.
    void ApplyChangeNow();
    // Selects the node of a folder or archive path (made on the way) and scrolls it to
    // the top; a path that is not found leaves the selection as it is.
    void SetDirectory(const QString &path);
    QString GetFilePath() const;
    // The folder the browser lists: a folder's path, or the extraction folder for an
    // archive; empty for the root and when nothing is selected.
    QString GetDirectory() const;
    QString GetNodeName() const;
    bool GetArchiveCheck() const;
    // The selected archive goes to the trash and its node away; the tree moves to the
    // archive's folder. False (nothing changed) when the archive could not be moved.
    bool DeleteSelected();
    int DriveNum() const;
    // Free kilobytes of the selected volume; 0 when nothing or the root is selected.
    qint64 VolumeFree() const;
    // "%.0n MB" above 10240 KB, else "%.0n KB".
    QString VolumeFreeStr() const;
    static QString VolumeFreeText(qint64 kilobytes);

    QString GetPathTree(const QTreeWidgetItem *node) const;
    QTreeWidgetItem *FindNodeList(const QString &path);
    void MakeChildList(QTreeWidgetItem *node, const QString &folder);
    static int NodeKind(const QTreeWidgetItem *node);

signals:
    void OnChange(korimo::TFolderTree *Sender);
    // An archive's extraction ended (also cut short or cancelled): the extraction folder
    // holds what arrived, and the archive object's LastResult says how it went.
    void OnExtracted(korimo::TFolderTree *Sender, const korimo::ExtractResult &Result);

private:
    void Change(QTreeWidgetItem *node);
    void currentChanged();
    void nodeExpanded(QTreeWidgetItem *node);
    QTreeWidgetItem *MakeFolderNode(
        const QString &path, const QString &text, QTreeWidgetItem *parent, int kind);
    bool isArchiveName(const std::string &name) const;
    bool CheckChild(const QString &path) const;
    // The children of node read from folder again, nothing else.
    void rebuildChildren(QTreeWidgetItem *node, const QString &folder);
    // The node of path below node (whose folder is folder), rebuilding the levels between.
    QTreeWidgetItem *descend(QTreeWidgetItem *node, QString folder, const QString &path);
    QTreeWidgetItem *volumeNode(const QTreeWidgetItem *node) const;
    QIcon archiveIcon(const QString &path);

    std::unique_ptr<TArchiveFile> m_archive;
    TArchiveExtractor *m_extractor;
    QTimer *m_changeTimer;
    QFileIconProvider m_icons;
    QIcon m_folderIcon;
    QHash<QString, QIcon> m_archiveIcons; // by extension
    std::vector<Volume> m_volumes;
    bool m_customVolumes = false;
    bool m_archEnabled = true;
    bool m_building = false;
    int m_quiet = 0; // selection changes while nodes are rebuilt are not passed on
};

} // namespace korimo
