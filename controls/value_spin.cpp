/*
 * Spin control that lays out a TValueEdit beside a TSpinBtn and keeps the value in m_position.
 * Buttons, arrow keys and typed text all end in SetValue, which clamps, writes the edit's text and
 * emits OnChange. The edit's own OnChange re-reads typed text through Change, and the m_showing
 * guard ignores the echo of SetValue's own write.
 */
#include "controls/value_spin.h"

#include "controls/percent_scale.h"
#include "controls/spin_btn.h"
#include "controls/value_edit.h"

#include <QKeyEvent>

namespace korimo {

TValueSpin::TValueSpin(QWidget *parent)
    : QWidget(parent)
    , m_edit(new TValueEdit(this))
    , m_upDown(new TSpinBtn(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Tabbing to the spin focuses the edit, while the edit alone takes focus only by click.
    setFocusProxy(m_edit);
    m_edit->setFocusPolicy(Qt::ClickFocus);
    m_edit->installEventFilter(this);
    m_upDown->setFocusPolicy(Qt::NoFocus);
    connect(m_edit, &TValueEdit::OnChange, this, [this] { Change(); });
    connect(m_upDown, &TSpinBtn::OnUpClick, this, [this] { SetValue(m_position + 1); });
    connect(m_upDown, &TSpinBtn::OnDownClick, this, [this] { SetValue(m_position - 1); });
    resize(sizeHint());
    SetValue(0);
}

QSize TValueSpin::sizeHint() const
{
    const QSize edit = m_edit->sizeHint();
    return QSize(edit.width() + kUpDownWidth + kGap, edit.height());
}

void TValueSpin::SetValue(int value)
{
    // Clamping happens in int before the narrowing cast.
    m_position = int16_t(clampRange(value, m_min, m_max));
    // Writing the text fires the edit's OnChange, which Change then ignores.
    m_showing = true;
    m_edit->SetValue(m_position);
    m_showing = false;
    emit OnChange(this);
}

void TValueSpin::Change()
{
    // Typing "250" with Max 100 rewrites the text to "100" at once.
    if (!m_showing)
        SetValue(m_edit->GetValue());
}

void TValueSpin::SetMinValue(int16_t value)
{
    m_min = value;
    // Only an out-of-range value moves; whether Min stays below Max is not checked.
    if (m_position < m_min)
        SetValue(m_min);
}

void TValueSpin::SetMaxValue(int16_t value)
{
    m_max = value;
    if (m_position > m_max)
        SetValue(m_max);
}

void TValueSpin::resizeEvent(QResizeEvent *)
{
    m_upDown->setGeometry(width() - kUpDownWidth, 0, kUpDownWidth, height());
    // The edit gets what is left after the buttons and gap, never a negative width.
    m_edit->setGeometry(0, 0, std::max(0, width() - kUpDownWidth - kGap), height());
}

bool TValueSpin::stepByKey(int key)
{
    if (key == Qt::Key_Up)
        SetValue(m_position + 1);
    else if (key == Qt::Key_Down)
        SetValue(m_position - 1);
    else
        return false;
    return true;
}

void TValueSpin::keyPressEvent(QKeyEvent *event)
{
    if (!stepByKey(event->key()))
        QWidget::keyPressEvent(event);
}

bool TValueSpin::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys in the edit step the value, as the buttons beside it do.
    if (watched == m_edit && event->type() == QEvent::KeyPress)
        return stepByKey(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

} // namespace korimo
