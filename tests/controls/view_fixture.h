// Shared set-up of the image view tests: a view of a known outer size holding a picture,
// and mouse helpers that speak client coordinates.
#pragma once

#include "controls/image_scroll.h"
#include "tests/support/test_pictures.h"

#include <QTest>

#include <memory>

namespace korimo::test {

inline std::unique_ptr<TImageScroll> makeView(
    int width, int height, int32_t pictureWidth, int32_t pictureHeight)
{
    auto view = std::make_unique<TImageScroll>();
    view->resize(width, height);
    view->SetImage(noisePicture(pictureWidth, pictureHeight, 1)); // cheap to make
    return view;
}

// A view shown offscreen, for the tests that need events delivered or paints done.
inline std::unique_ptr<TImageScroll> makeShownView(
    int width, int height, int32_t pictureWidth, int32_t pictureHeight)
{
    auto view = makeView(width, height, pictureWidth, pictureHeight);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

inline void press(TImageScroll &view, int x, int y, Qt::KeyboardModifiers mods = {})
{
    QTest::mousePress(view.viewport(), Qt::LeftButton, mods, QPoint(x, y));
}

inline void moveHeld(TImageScroll &view, int x, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), view.viewport()->mapToGlobal(QPointF(x, y)),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
}

inline void hover(TImageScroll &view, int x, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), view.viewport()->mapToGlobal(QPointF(x, y)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
}

inline void release(TImageScroll &view, int x, int y, Qt::KeyboardModifiers mods = {})
{
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, mods, QPoint(x, y));
}

} // namespace korimo::test
