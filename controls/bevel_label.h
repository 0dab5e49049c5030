// TBevelLabel: a label inside configurable 3-D bevels that can look pressed (Down). The
// text is drawn as it stands: "&" is no accelerator prefix.
#pragma once

#include <QLabel>

namespace korimo {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TBevelLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TBevelLabel(QWidget *parent = nullptr);
    explicit TBevelLabel(const QString &text, QWidget *parent = nullptr);

    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut cut);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    int TextBorder() const { return m_textBorder; }
    void SetTextBorder(int width);
    bool Down() const { return m_down; }
    // Down: a lowered inner bevel; up: a raised one. The outer bevel goes.
    void SetDownState(bool down);

signals:
    void OnClick(korimo::TBevelLabel *Sender);
    void OnDblClick(korimo::TBevelLabel *Sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TBevelCut m_bevelInner = bvLowered;
    TBevelCut m_bevelOuter = bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    int m_textBorder = 0;
    bool m_down = false;
    bool m_pressed = false;
};

} // namespace korimo
