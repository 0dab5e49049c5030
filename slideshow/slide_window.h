// The window a show draws its slides in: it paints the slide it was given (the picture,
// or the read error, on the background colour, and the file name in the corner) and
// hands keys, clicks and closing to the show.
#pragma once

#include "slideshow/core/slide_steps.h"
#include "slideshow/slide_renderer.h"

#include <QColor>
#include <QWidget>

namespace korimo {

class TSlideWindow : public QWidget
{
    Q_OBJECT
public:
    TSlideWindow();

    void setSlide(const SlideResult &slide);
    const SlideResult &slide() const { return m_slide; }
    void setBackColor(const QColor &color);
    void setTextColor(const QColor &color) { m_textColor = color; }
    // Empty draws no name.
    void setFileName(const QString &name) { m_fileName = name; }

    // The Windows virtual-key code the show's key table uses for a key; 0 for others.
    static int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

signals:
    void keyDown(int virtualKey);
    void mouseDown(korimo::TSlideButton button);
    void closeRequested();
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Tab is one of the show's keys, not a move of the focus.
    bool focusNextPrevChild(bool next) override;

private:
    SlideResult m_slide;
    QColor m_backColor = Qt::black;
    QColor m_textColor = Qt::white;
    QString m_fileName;
};

} // namespace korimo
