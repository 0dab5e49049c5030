// The HTML help is found from the executable's folder in each place it can be.
#include "platform/help_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korimo;

namespace {

void touch(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(HelpFile, FoundBesideTheBuildOrUnderTheInstallPrefix)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // Installed: <prefix>/bin/korimo and <prefix>/share/korimo/help/index.html.
    touch(root + "/usr/share/korimo/help/index.html");
    EXPECT_EQ(locateHelpFile(root + "/usr/bin"), root + "/usr/share/korimo/help/index.html");
    // A checkout with the build folder inside it.
    touch(root + "/checkout/help/index.html");
    EXPECT_EQ(locateHelpFile(root + "/checkout/build"), root + "/checkout/help/index.html");
    // Beside the executable wins over both.
    touch(root + "/usr/bin/help/index.html");
    EXPECT_EQ(locateHelpFile(root + "/usr/bin"), root + "/usr/bin/help/index.html");
    // Nowhere: the installed place, so the desktop reports the missing file by its name.
    EXPECT_EQ(locateHelpFile(root + "/opt/bin"), root + "/opt/share/korimo/help/index.html");
}
