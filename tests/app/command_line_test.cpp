// Files named on the command line, as a shell or a file manager passes them.
#include "app/command_line.h"

#include <gtest/gtest.h>

using namespace korimo;

TEST(CommandLine, FileArgumentsBecomeAbsoluteCleanPaths)
{
    const QString cwd = QStringLiteral("/home/user/写真");
    struct Case
    {
        const char *argument;
        const char *path;
    } cases[] = {
        { "夏休み 2024/海.jpg", "/home/user/写真/夏休み 2024/海.jpg" },
        { "./a b.jpg", "/home/user/写真/a b.jpg" },
        { "../other/./x.jpg", "/home/user/other/x.jpg" },
        { "/media/usb//DCIM/IMG_0001.JPG", "/media/usb/DCIM/IMG_0001.JPG" },
        { "file:///home/user/%E5%86%99%E7%9C%9F/a%20b.jpg", "/home/user/写真/a b.jpg" },
        { "file:lost.jpg", "/home/user/写真/file:lost.jpg" }, // not a URL: a file's name
    };
    for (const Case &c : cases) {
        EXPECT_EQ(commandLinePath(QString::fromUtf8(c.argument), cwd), QString::fromUtf8(c.path))
            << c.argument;
    }
}
