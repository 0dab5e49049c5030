// Deleting to the trash never leaves the file in the program's working folder, whatever
// state the user's data folder is in.
#include "platform/file_trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace korimo;

TEST(FileTrash, NothingLandsInTheWorkingFolder)
{
    struct Case
    {
        const char *dataHome; // below the test's folder
        bool inHomeTrash;
    };
    for (const Case &c : { Case { "data/not/yet", true }, Case { "plain-file/share", false } }) {
        QTemporaryDir dir;
        const QString root = dir.path();
        ASSERT_TRUE(QDir(root).mkpath("work") && QDir(root).mkpath("pics"));
        QFile blocker(root + "/plain-file");
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        const QString photo = root + "/pics/a.jpg";
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("jpeg") == 4);
        file.close();

        const QString before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(root + "/work"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + u'/' + c.dataHome));
        EXPECT_TRUE(moveFileToTrash(QFile::encodeName(photo).toStdString())) << c.dataHome;
        qunsetenv("XDG_DATA_HOME");
        QDir::setCurrent(before);

        EXPECT_FALSE(QFileInfo::exists(photo));
        EXPECT_TRUE(QDir(root + "/work").isEmpty()) << c.dataHome;
        // Where the test's folder is a volume of its own, its own trash takes the file.
        const QString volumeTrash = QStringLiteral("/.Trash-%1/files/a.jpg").arg(getuid());
        const QString homeTrash = root + u'/' + c.dataHome + "/Trash/files/a.jpg";
        if (c.inHomeTrash) {
            EXPECT_TRUE(QFileInfo::exists(homeTrash) || QFileInfo::exists("/tmp" + volumeTrash));
        }
        QFile::remove("/tmp" + volumeTrash);
    }
}
