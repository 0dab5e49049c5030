// The folder tree over a volume of the test's own: finding nodes by path, lazy children,
// archives shown and hidden, free space, the root, deleting an archive, and an archive
// opened as a folder after the change delay.
#include "browser/folder_tree.h"

#include "archive/archive_extractor.h"
#include "tests/support/archive_fixtures.h"
#include "tests/support/test_pictures.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace korimo;

namespace {

// Builds a small volume: nested photo folders, a folder holding only a text file, a hidden folder,
// a ZIP and an LZH archive. It is registered as the tree's only volume, with a ".jpg;" filter and
// a change delay of 1.
class FolderTreeTest : public ::testing::Test
{
protected:
    FolderTreeTest()
    {
        for (const char *folder : { "photos", "photos/2000", "photos/2000/may", "docs", ".hidden" })
            mkdir(m_volume.file(folder).c_str(), 0755);
        test::writeFile(m_volume.file("docs/readme.txt"), { 'r' });
        test::writeFile(m_volume.file("photos/a.jpg"), { 'a' });
        test::writeFile(m_volume.file("photos/album.zip"),
            test::storedZip({ { "in/one.jpg", "1" }, { "two.jpg", "2" }, { "x.txt", "x" } }));
        test::writeFile(
            m_volume.file("photos/2000/old.LZH"), test::storedLzh({ { "o.jpg", "o" } }));
        m_tree.SetVolumes({ { root(), QStringLiteral("テスト"), QIcon() } });
        m_tree.Archive().ExtFilter = ".jpg;";
        m_tree.SetChangeDelay(1);
        m_tree.resize(300, 400);
        m_tree.show();
    }
    // Paths in the tree end with "/", so tests build them from this root.
    QString root() const { return QString::fromStdString(m_volume.path()) + u'/'; }
    QStringList childTexts(const QTreeWidgetItem *node) const
    {
        QStringList texts;
        for (int i = 0; node && i < node->childCount(); ++i)
            texts << node->child(i)->text(0);
        return texts;
    }

    // m_volume and m_temp are declared before m_tree, so both exist when the tree is built and
    // outlive it.
    test::TempDir m_volume;
    test::TempDir m_temp;
    TFolderTree m_tree { nullptr, m_temp.path() };
};

TEST_F(FolderTreeTest, PathsFindTheirNodesWithOrWithoutTheSlash)
{
    const QString year = root() + "photos/2000/";
    m_tree.SetDirectory(year);
    ASSERT_TRUE(m_tree.currentItem());
    EXPECT_EQ(m_tree.currentItem()->text(0), "2000");
    EXPECT_EQ(m_tree.GetFilePath(), year);
    EXPECT_EQ(m_tree.GetDirectory(), year);
    EXPECT_EQ(m_tree.DriveNum(), 1);
    // Nodes are read from disk again on the way: the same path, a new node.
    for (const QString &path : { root() + "photos/2000", root() + "photos/2000/  ", year })
        EXPECT_EQ(m_tree.GetPathTree(m_tree.FindNodeList(path)), year) << path.toStdString();
    EXPECT_EQ(m_tree.GetFilePath(), year) << "the selection survives";

    // Children in the locale's order, archives as leaves, hidden entries left out; a
    // folder of unknown files has nothing to expand.
    const QTreeWidgetItem *node = m_tree.currentItem();
    // The selected node is "2000", its parent is "photos", and that node's parent is the volume.
    const QTreeWidgetItem *volume = node->parent()->parent();
    EXPECT_EQ(TFolderTree::NodeKind(volume), int(TFolderTree::nkFirstVolume));
    EXPECT_EQ(childTexts(volume), (QStringList { "docs", "photos" }));
    // "a.jpg" gets no node, and the archive appears as a leaf beside the folder.
    EXPECT_EQ(childTexts(node->parent()), (QStringList { "2000", "album.zip" }));
    // "docs" holds only a text file and so shows no indicator, while "photos" always shows one.
    EXPECT_EQ(
        volume->child(0)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    EXPECT_EQ(volume->child(1)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(childTexts(node), (QStringList { "may", "old.LZH" }));

    // A path that is not there leaves the selection where it was.
    for (const QString &missing :
        { root() + "photos/none/", root() + ".hidden", QStringLiteral("photos") }) {
        EXPECT_EQ(m_tree.FindNodeList(missing), nullptr) << missing.toStdString();
        m_tree.SetDirectory(missing);
        EXPECT_EQ(m_tree.GetFilePath(), year);
    }

    // Reading a folder again, or expanding it, keeps the selected node below it.
    m_tree.SetDirectory(root() + "photos/2000/may");
    QTreeWidgetItem *photos = m_tree.FindNodeList(root() + "photos");
    // Rebuilding the children of "photos" replaces the nodes under it, yet the selection is found
    // again by its path.
    m_tree.MakeChildList(photos, root() + "photos/");
    EXPECT_EQ(m_tree.GetFilePath(), root() + "photos/2000/may/");
    photos->setExpanded(false);
    photos->setExpanded(true);
    EXPECT_EQ(m_tree.GetFilePath(), root() + "photos/2000/may/");
}

TEST_F(FolderTreeTest, ArchivesComeAndGoWithArchEnabled)
{
    m_tree.SetDirectory(root() + "photos/album.zip");
    EXPECT_TRUE(m_tree.GetArchiveCheck());
    EXPECT_EQ(m_tree.GetFilePath(), root() + "photos/album.zip");
    EXPECT_EQ(m_tree.GetNodeName(), "album.zip");

    m_tree.SetArchEnable(false);
    // With archives disabled, the archive nodes are removed and a selected archive gives way to
    // its folder.
    EXPECT_EQ(m_tree.GetFilePath(), root() + "photos/"); // the archive's folder instead
    EXPECT_EQ(childTexts(m_tree.currentItem()), QStringList { "2000" });
    EXPECT_EQ(m_tree.FindNodeList(root() + "photos/album.zip"), nullptr);
    // A folder whose only child is an archive has nothing to expand now.
    EXPECT_EQ(
        m_tree.currentItem()->child(0)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // While archives are off, a folder holding only an archive shows no indicator, and after they
    // are re-enabled it shows one. "zips" is the third child, after "docs" and "photos".
    mkdir(m_volume.file("zips").c_str(), 0755);
    test::writeFile(m_volume.file("zips/z.zip"), test::storedZip({}));
    m_tree.SetDirectory(root());
    EXPECT_EQ(m_tree.currentItem()->child(2)->text(0), "zips");
    EXPECT_EQ(m_tree.currentItem()->child(2)->childIndicatorPolicy(),
        QTreeWidgetItem::DontShowIndicatorWhenChildless);
    m_tree.SetArchEnable(true);
    EXPECT_EQ(m_tree.FindNodeList(root())->child(2)->childIndicatorPolicy(),
        QTreeWidgetItem::ShowIndicator);
}

TEST_F(FolderTreeTest, FreeSpaceTextAndTheRoot)
{
    struct Case
    {
        qint64 kilobytes;
        const char *text;
    };
    // Up to 10,240 KB the text stays in KB, and above that it switches to MB, so 10241 KB shows as
    // "10 MB". Both units use thousands separators, as in 3 × 2^30 KB giving "3,145,728 MB".
    for (const Case &c : { Case { 0, "0 KB" }, Case { 10240, "10,240 KB" }, Case { 10241, "10 MB" },
             Case { 20480, "20 MB" }, Case { qint64(3) << 30, "3,145,728 MB" } }) {
        EXPECT_EQ(TFolderTree::VolumeFreeText(c.kilobytes), c.text) << c.kilobytes;
    }
    // With nothing selected, DriveNum and VolumeFree are both 0.
    EXPECT_EQ(m_tree.DriveNum(), 0); // nothing selected
    EXPECT_EQ(m_tree.VolumeFree(), 0);
    // The top-level item is the root above the volumes: it has no path, its DriveNum is -64 and
    // its free space reads 0 KB.
    m_tree.setCurrentItem(m_tree.topLevelItem(0));
    EXPECT_EQ(m_tree.topLevelItem(0)->text(0), "コンピューター");
    EXPECT_TRUE(m_tree.GetFilePath().isEmpty());
    EXPECT_TRUE(m_tree.GetDirectory().isEmpty());
    EXPECT_EQ(m_tree.DriveNum(), -64);
    EXPECT_EQ(m_tree.VolumeFreeStr(), "0 KB");
    m_tree.SetDirectory(root() + "docs");
    // Selecting a folder on the volume gives a positive free space.
    EXPECT_GT(m_tree.VolumeFree(), 0);
}

TEST_F(FolderTreeTest, AnArchiveOpensAsAFolderAfterTheDelay)
{
    // OnChange fires after the change delay for each selection, and OnExtracted fires once an
    // archive has been extracted.
    QSignalSpy changes(&m_tree, &TFolderTree::OnChange);
    QSignalSpy extracted(&m_tree, &TFolderTree::OnExtracted);
    m_tree.SetDirectory(root() + "photos");
    ASSERT_TRUE(changes.wait(1000));
    // The path is given without a slash and reaches the archive object with one.
    EXPECT_EQ(m_tree.Archive().Directory, (root() + "photos/").toStdString());

    m_tree.SetDirectory(root() + "photos/album.zip");
    ASSERT_TRUE(extracted.wait(5000));
    // Two selections give two OnChange signals, so selecting the archive emits it as well.
    EXPECT_EQ(changes.size(), 2);
    // The archive is shown as a folder: GetDirectory gives TempFolder, which holds "one.jpg" from
    // "in/one.jpg" and "two.jpg", while "x.txt" is filtered out.
    EXPECT_EQ(m_tree.GetDirectory(), QString::fromStdString(m_tree.Archive().TempFolder));
    EXPECT_EQ(
        m_tree.Archive().LastResult.Files, (std::vector<std::string> { "one.jpg", "two.jpg" }));

    // Another archive replaces the first one's files.
    m_tree.SetDirectory(root() + "photos/2000/old.LZH");
    ASSERT_TRUE(extracted.wait(5000));
    EXPECT_EQ(m_tree.Archive().LastResult.Files, std::vector<std::string> { "o.jpg" });
    // Opening the second archive removed the first one's files.
    EXPECT_FALSE(
        QFileInfo::exists(QString::fromStdString(m_tree.Archive().TempFolder) + "one.jpg"));
}

TEST_F(FolderTreeTest, DeletingAnArchiveMovesItToTheTrash)
{
    const test::TempDir data;
    // XDG_DATA_HOME points at a temporary folder, so a move to the home trash lands there instead
    // of in the user's own trash.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path()));
    m_tree.SetDirectory(root() + "docs");
    // DeleteSelected refuses a folder.
    EXPECT_FALSE(m_tree.DeleteSelected()); // only archives
    m_tree.SetDirectory(root() + "photos/album.zip");
    EXPECT_TRUE(m_tree.DeleteSelected());
    qunsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(QFileInfo::exists(root() + "photos/album.zip"));
    // Once the archive is trashed, its folder is selected and the archive's node is gone.
    EXPECT_EQ(m_tree.GetFilePath(), root() + "photos/");
    EXPECT_EQ(childTexts(m_tree.currentItem()), QStringList { "2000" });
    // The freedesktop trash puts the file either in the home trash or in a per-user trash at the
    // top of the /tmp volume, depending on whether the two share a file system. Both are accepted,
    // and the latter is cleaned up afterwards.
    const bool inHomeTrash = access((data.path() + "/Trash/files/album.zip").c_str(), F_OK) == 0;
    const std::string volumeTrash = "/.Trash-" + std::to_string(getuid()) + "/files/album.zip";
    EXPECT_TRUE(inHomeTrash || access(("/tmp" + volumeTrash).c_str(), F_OK) == 0);
    unlink(("/tmp" + volumeTrash).c_str());
}

} // namespace
