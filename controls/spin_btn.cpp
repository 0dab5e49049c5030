/*
 * Builds a spin control from two TTimerSpeedButton children, one above the other, and turns their
 * clicks into OnUpClick or OnDownClick. Pressing a button makes it the focused button and moves
 * keyboard focus to the focus control or to the spin itself. The focused button carries
 * tbFocusRect while the spin has focus. A glyph strip is cut into a normal and a disabled image;
 * with no glyph, the built-in arrows show.
 */
#include "controls/spin_btn.h"

#include "controls/timer_speed_button.h"

#include <QIcon>
#include <QKeyEvent>

#include <algorithm>

namespace korimo {

namespace {

constexpr int kMinWidth = 15;

} // namespace

TSpinBtn::TSpinBtn(QWidget *parent)
    : QWidget(parent)
    , m_upButton(new TTimerSpeedButton(this))
    , m_downButton(new TTimerSpeedButton(this))
    , m_focusedButton(m_upButton)
{
    setAutoFillBackground(true);
    setMinimumWidth(kMinWidth);
    // Both buttons may auto-repeat. pressed handles focus, and clicked reports the direction.
    for (TTimerSpeedButton *button : { m_upButton, m_downButton }) {
        button->SetTimeBtnState(tbAllowTimer);
        connect(button, &TTimerSpeedButton::clicked, this, [this, button] { BtnClick(button); });
        connect(
            button, &TTimerSpeedButton::pressed, this, [this, button] { BtnMouseDown(button); });
    }
    applyGlyph(m_upButton, m_upGlyph, 1, Qt::UpArrow);
    applyGlyph(m_downButton, m_downGlyph, 1, Qt::DownArrow);
    resize(sizeHint());
    AdjustSize(width(), height());
}

// The down button gets the odd pixel. With height 25, the up button covers rows 0..11 and the down
// button rows 11..24.
void TSpinBtn::AdjustSize(int width, int height)
{
    width = std::max(width, kMinWidth);
    const int upHeight = height / 2;
    m_upButton->setGeometry(0, 0, width, upHeight);
    // The two buttons share one pixel row, as the framed pair always did.
    m_downButton->setGeometry(0, upHeight - 1, width, height - upHeight + 1);
}

void TSpinBtn::resizeEvent(QResizeEvent *)
{
    AdjustSize(width(), height());
}

// The strip is cut into count equal images: the first is the normal icon and the second, if
// present, the disabled one. A 48-pixel strip with count 2 gives two 24-pixel images.
void TSpinBtn::applyGlyph(
    TTimerSpeedButton *button, const QPixmap &glyph, int count, Qt::ArrowType arrow)
{
    if (glyph.isNull()) {
        button->setIcon(QIcon());
        button->setArrowType(arrow);
        return;
    }
    const int w = glyph.width() / std::max(1, count);
    QIcon icon(glyph.copy(0, 0, w, glyph.height()));
    if (count >= 2)
        icon.addPixmap(glyph.copy(w, 0, w, glyph.height()), QIcon::Disabled);
    button->setArrowType(Qt::NoArrow);
    button->setIcon(icon);
    button->setIconSize(QSize(w, glyph.height()));
}

void TSpinBtn::SetUpGlyph(const QPixmap &glyph)
{
    m_upGlyph = glyph;
    // Clearing the glyph also resets its count to 1.
    if (glyph.isNull())
        m_upNumGlyphs = 1;
    applyGlyph(m_upButton, m_upGlyph, m_upNumGlyphs, Qt::UpArrow);
}

void TSpinBtn::SetDownGlyph(const QPixmap &glyph)
{
    m_downGlyph = glyph;
    if (glyph.isNull())
        m_downNumGlyphs = 1;
    applyGlyph(m_downButton, m_downGlyph, m_downNumGlyphs, Qt::DownArrow);
}

void TSpinBtn::SetUpNumGlyphs(int count)
{
    // Counts below 1 become 1.
    m_upNumGlyphs = std::max(1, count);
    applyGlyph(m_upButton, m_upGlyph, m_upNumGlyphs, Qt::UpArrow);
}

void TSpinBtn::SetDownNumGlyphs(int count)
{
    m_downNumGlyphs = std::max(1, count);
    applyGlyph(m_downButton, m_downGlyph, m_downNumGlyphs, Qt::DownArrow);
}

bool TSpinBtn::UpEnabled() const
{
    // isEnabledTo ignores the spin's own state, so this reports the button's own setting even
    // while the whole spin is disabled.
    return m_upButton->isEnabledTo(this);
}

void TSpinBtn::SetUpEnabled(bool enabled)
{
    m_upButton->setEnabled(enabled);
}

bool TSpinBtn::DownEnabled() const
{
    return m_downButton->isEnabledTo(this);
}

void TSpinBtn::SetDownEnabled(bool enabled)
{
    m_downButton->setEnabled(enabled);
}

void TSpinBtn::changeEvent(QEvent *event)
{
    // Enabling the pair enables both buttons again, whatever each was before.
    if (event->type() == QEvent::EnabledChange) {
        m_upButton->setEnabled(isEnabled());
        m_downButton->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}

void TSpinBtn::BtnClick(TTimerSpeedButton *button)
{
    if (button == m_upButton)
        emit OnUpClick(this);
    else
        emit OnDownClick(this);
}

// Tab-focusable, enabled and visible are all required.
bool TSpinBtn::canTakeFocus(const QWidget *w) const
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible();
}

// The focus control takes focus when it can and does not already have it. Otherwise the spin takes
// focus itself, and focusInEvent then shows the rect.
void TSpinBtn::BtnMouseDown(TTimerSpeedButton *button)
{
    SetFocusBtn(button);
    if (m_focusControl && canTakeFocus(m_focusControl) && !m_focusControl->hasFocus())
        m_focusControl->setFocus(Qt::MouseFocusReason);
    else if (canTakeFocus(this) && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void TSpinBtn::SetFocusBtn(TTimerSpeedButton *button)
{
    // A spin that cannot take focus keeps its focused button. Otherwise the rect leaves the old
    // button, and it appears on the new one only while the spin holds focus.
    if (!canTakeFocus(this) || button == m_focusedButton)
        return;
    m_focusedButton->SetTimeBtnState(m_focusedButton->TimeBtnState() & ~tbFocusRect);
    m_focusedButton = button;
    if (hasFocus())
        showFocusRect(true);
}

// Only the tbFocusRect bit changes; the button's other state bits are kept.
void TSpinBtn::showFocusRect(bool on)
{
    const TTimeBtnState state = m_focusedButton->TimeBtnState();
    m_focusedButton->SetTimeBtnState(on ? state | tbFocusRect : state & ~tbFocusRect);
}

void TSpinBtn::focusInEvent(QFocusEvent *event)
{
    showFocusRect(true);
    QWidget::focusInEvent(event);
}

void TSpinBtn::focusOutEvent(QFocusEvent *event)
{
    showFocusRect(false);
    QWidget::focusOutEvent(event);
}

void TSpinBtn::keyPressEvent(QKeyEvent *event)
{
    // Space clicks the focused button. The arrow keys first move the focus to their own button and
    // then click it.
    switch (event->key()) {
    case Qt::Key_Space:
        BtnClick(m_focusedButton);
        break;
    case Qt::Key_Up:
        SetFocusBtn(m_upButton);
        BtnClick(m_upButton);
        break;
    case Qt::Key_Down:
        SetFocusBtn(m_downButton);
        BtnClick(m_downButton);
        break;
    default:
        // Other keys go to QWidget, which passes them on to the parent.
        QWidget::keyPressEvent(event);
    }
}

} // namespace korimo
