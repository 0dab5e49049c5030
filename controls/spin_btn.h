// TSpinBtn: two stacked auto-repeating buttons, up and down, with keyboard support.
// The button last pressed is the focused one; Space clicks it, the arrow keys click and
// focus their own button.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace korimo {

class TTimerSpeedButton;

class TSpinBtn : public QWidget
{
    Q_OBJECT

public:
    explicit TSpinBtn(QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(20, 25); }

    // A glyph holds NumGlyphs images side by side: normal, then disabled. None shows the
    // built-in arrow.
    QPixmap UpGlyph() const { return m_upGlyph; }
    void SetUpGlyph(const QPixmap &glyph);
    QPixmap DownGlyph() const { return m_downGlyph; }
    void SetDownGlyph(const QPixmap &glyph);
    int UpNumGlyphs() const { return m_upNumGlyphs; }
    void SetUpNumGlyphs(int count);
    int DownNumGlyphs() const { return m_downNumGlyphs; }
    void SetDownNumGlyphs(int count);

    bool UpEnabled() const;
    void SetUpEnabled(bool enabled);
    bool DownEnabled() const;
    void SetDownEnabled(bool enabled);

    // The control that takes the focus when a button is pressed; none: the spin itself,
    // when it is a tab stop.
    QWidget *FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget *control) { m_focusControl = control; }

    TTimerSpeedButton *UpButton() const { return m_upButton; }
    TTimerSpeedButton *DownButton() const { return m_downButton; }
    TTimerSpeedButton *FocusBtn() const { return m_focusedButton; }
    void SetFocusBtn(TTimerSpeedButton *button);

signals:
    void OnUpClick(korimo::TSpinBtn *Sender);
    void OnDownClick(korimo::TSpinBtn *Sender);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void AdjustSize(int width, int height);
    void BtnClick(TTimerSpeedButton *button);
    void BtnMouseDown(TTimerSpeedButton *button);
    void showFocusRect(bool on);
    bool canTakeFocus(const QWidget *w) const;
    void applyGlyph(
        TTimerSpeedButton *button, const QPixmap &glyph, int count, Qt::ArrowType arrow);

    TTimerSpeedButton *m_upButton;
    TTimerSpeedButton *m_downButton;
    TTimerSpeedButton *m_focusedButton;
    QPointer<QWidget> m_focusControl;
    QPixmap m_upGlyph;
    QPixmap m_downGlyph;
    int m_upNumGlyphs = 1;
    int m_downNumGlyphs = 1;
};

} // namespace korimo
