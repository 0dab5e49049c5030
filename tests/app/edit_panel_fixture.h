// A main window showing a small picture with the edit panel open, and the gestures the
// edit panel's tests make on it: clicks on the panel's buttons and drags over the view.
// At zoom 100 without scrolling, view points are picture points.
#pragma once

#include "main_form_fixture.h"

#include "app/layer_list.h"
#include "app/mask_commands.h"
#include "controls/bevel_label.h"
#include "jpegio/jpeg_encoder.h"
#include "platform/message_boxes.h"
#include "tests/support/test_pictures.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>

#include <vector>

namespace korimo::testing {

class EditPanelTest : public MainFormTest
{
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    QString file(const QString &name) const { return m_dir.filePath(name); }

    // A window showing a noisy picture (every pixel differs from its neighbours, so moved
    // pixels show) with the edit panel open.
    TMainForm &openPicture(int width = kWidth, int height = kHeight)
    {
        return openPicture(test::noisePicture(width, height, 99));
    }

    // Writes the picture as a JPEG file of quality 100.
    static void writePicture(const QString &path, const Pixmap &picture)
    {
        EncodeRequest request;
        request.pixels = picture.Pixels.data();
        request.width = picture.Width;
        request.height = picture.Height;
        request.quality = 100;
        EXPECT_EQ(encodeJpegFile(QFile::encodeName(path).toStdString(), request), kSaveOk);
    }

    TMainForm &openPicture(const Pixmap &picture)
    {
        TMainForm &form = start(true);
        const QString path = file("photo.jpg");
        writePicture(path, picture);
        form.LoadFile(path);
        EXPECT_TRUE(form.Document);
        if (!form.PaintPanel->isVisible())
            form.M_VMask->trigger();
        QCoreApplication::processEvents();
        return form;
    }

    QWidget *view() const { return m_form->JpegBox->viewport(); }

    void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Press at from, move to to in steps of at most step pixels, release there.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}, int step = 4)
    {
        QTest::mousePress(view(), Qt::LeftButton, modifiers, from);
        const QPoint delta = to - from;
        const int steps = std::max(1, std::max(std::abs(delta.x()), std::abs(delta.y())) / step);
        for (int i = 1; i <= steps; ++i)
            moveHeld(from + delta * i / steps, modifiers);
        QTest::mouseRelease(view(), Qt::LeftButton, modifiers, to);
    }

    // A move with the left button held (QTest's own moves carry no modifiers).
    void moveHeld(QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent move(QEvent::MouseMove, to, view()->mapToGlobal(to), Qt::NoButton,
            Qt::LeftButton, modifiers);
        QApplication::sendEvent(view(), &move);
    }

    // A new layer whose region is the rectangle, marked with the region band; region
    // mode is left afterwards, the layer stays selected.
    void addLayerWithRegion(const QRect &region)
    {
        click(m_form->AddLayerBtn);
        m_form->P_BandSet->trigger();
        selectBand(region);
        m_form->P_EditMode->trigger();
    }

    void selectLayer(int row)
    {
        const QRect r = m_form->LayerList->visualItemRect(m_form->LayerList->item(row));
        QTest::mouseClick(m_form->LayerList->viewport(), Qt::LeftButton, {}, r.center());
    }

    // A band over the view, as the user drags it. Its edges snap to 8 pixels, so the drag
    // runs from one pixel inside each corner (QTest takes the point (0, 0) for the
    // widget's centre).
    void selectBand(const QRect &band, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint inside(1, 1);
        drag(band.topLeft() + inside, band.topLeft() + QPoint(band.width(), band.height()) + inside,
            modifiers);
    }

    std::vector<uint8_t> layerPixels(int position) const
    {
        const EditImage &doc = *m_form->Document;
        if (position == 0)
            return std::vector<uint8_t>(doc.BasePixels, doc.BasePixels + doc.PixelBytes);
        const FreshBytes &pixels = doc.Slots[size_t(position - 1)]->Pixels;
        return std::vector<uint8_t>(pixels.begin(), pixels.end());
    }

    std::vector<uint8_t> display() const
    {
        const EditImage &doc = *m_form->Document;
        return std::vector<uint8_t>(
            doc.DisplayPixels, doc.DisplayPixels + size_t(doc.DisplayStride) * doc.Height);
    }

    // What the view shows is what the document composes now.
    void expectDisplayInStep()
    {
        const std::vector<uint8_t> shown = display();
        m_form->Document->RefreshAll();
        EXPECT_TRUE(shown == display()) << "the view is out of step with the document";
    }

    std::vector<MessageRequest> shown;
    bool answer = true;
    ScopedMessageAnswerer m_answerer { [this](const MessageRequest &r) {
        shown.push_back(r);
        return answer;
    } };
};

} // namespace korimo::testing
