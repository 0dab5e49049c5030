// A main window started on a folder of files of the test's own, with a private trash and
// extraction folder, and every message box answered by the test.
#pragma once

#include "main_form_fixture.h"

#include "browser/folder_tree.h"
#include "browser/jpeg_grid.h"
#include "jpegio/plain_jpeg.h"
#include "platform/message_boxes.h"
#include "tests/support/test_pictures.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace korimo::testing {

// Runs work on the modal dialog a command is about to show.
template <typename Dialog> void whenDialog(std::function<void(Dialog &)> work)
{
    QTimer::singleShot(0, [work] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        work(*dialog);
    });
}

class GridFolderTest : public MainFormTest
{
protected:
    GridFolderTest()
    {
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }
    ~GridFolderTest() override
    {
        m_form.reset();
        qunsetenv("TMPDIR");
        qunsetenv("XDG_DATA_HOME");
        ActiveFilter = m_savedFilter;
    }

    QString folder() const { return m_files.path() + u'/'; }
    QString path(const QString &name) const { return m_files.filePath(name); }
    QString trashed(const QString &name) const
    {
        return m_data.filePath(QStringLiteral("Trash/files/") + name);
    }
    void make(const QString &name, const QByteArray &content) const
    {
        writeFile(path(name), content);
    }
    // A small real JPEG picture.
    void makePicture(const QString &name, int width = 16, int height = 8) const
    {
        ASSERT_EQ(writePlainJpeg(QFile::encodeName(path(name)).toStdString(),
                      rowsOf(test::gradientPicture(width, height)), 90),
            0);
    }
    QStringList names() const
    {
        return QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The window on the folder, shown and active, with the grid focused.
    TMainForm &startInFolder()
    {
        TMainForm &form = start(true, { folder() });
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.ImageGrid1->setFocus();
        return form;
    }
    bool waitForExtraction() const
    {
        QSignalSpy done(m_form->FolderView1, &TFolderTree::OnExtracted);
        return done.wait(10000);
    }

    QTemporaryDir m_files;
    QTemporaryDir m_temp;
    QTemporaryDir m_data;
    std::string m_savedFilter = ActiveFilter;
    QStringList messages;
    int answer = maYes;
    ScopedMessageAnswerer answerer { [this](const MessageRequest &r) {
        messages << r.text;
        return answer;
    } };
};

} // namespace korimo::testing
