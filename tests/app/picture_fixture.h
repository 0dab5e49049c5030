// A main window showing a picture, for the tests of the commands that act on it, and a
// way to work a modal dialog from inside its own event loop.
#pragma once

#include "files_fixture.h"

#include "tests/support/test_pictures.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace korimo::testing {

// Runs work once the next modal dialog is open; work must close it.
inline void whenModal(std::function<void(QWidget *)> work)
{
    QTimer::singleShot(0, [work] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        work(dialog);
    });
}

class PictureTest : public FilesTest
{
protected:
    TMainForm &startOnPicture(const Pixmap &picture, bool shown = false)
    {
        TMainForm &form = start(shown);
        writeJpeg(file("photo.jpg"), picture);
        form.LoadFile(file("photo.jpg"));
        EXPECT_TRUE(form.Document);
        form.ImageToolsClick(); // as opening the menu would
        return form;
    }
    // Shows a band as the user would leave it after dragging.
    static void selectBand(TMainForm &form, const Rect &band)
    {
        form.JpegBox->SetBandRect(band);
        form.JpegBox->OnSelectBand();
    }
};

} // namespace korimo::testing
