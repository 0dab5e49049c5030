// Entry point of the GUI test binaries: one QApplication for all tests. A message box or
// file dialog that no test asked for fails the running test instead of waiting for a
// user who is not there.
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <malloc.h>

int main(int argc, char **argv)
{
    // One heap for every thread: tests that cap the address space to see memory run out
    // would otherwise be served from room another thread's heap reserved earlier.
    mallopt(M_ARENA_MAX, 1);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // Thumbnails the tests make go to a cache of their own, never the user's.
    const QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const korimo::ScopedMessageAnswerer messages([](const korimo::MessageRequest &request) {
        ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
        return false;
    });
    const korimo::ScopedFileDialogAnswerer dialogs([](const korimo::FileDialogRequest &request) {
        ADD_FAILURE() << "unexpected file dialog: " << request.fileName.toStdString();
        return QString();
    });
    return RUN_ALL_TESTS();
}
