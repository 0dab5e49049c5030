/*
 * Builds the zoom dialog: a value box and a slider, both limited to 10–1000 and starting at 100,
 * plus a checkbox and OK and Cancel buttons. ZoomBarChange and ZoomValueChange copy each control's
 * value into the other. ZoomValueChange then calls ReflectClick, which emits OnReflect with the
 * value only while the checkbox is checked. Clicking the checkbox goes through the same check, so
 * ticking it sends the current zoom at once.
 */
#include "dialogs/zoom_form.h"

#include "controls/value_spin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace korimo {

TZoomForm::TZoomForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZoomForm"));
    setWindowTitle(QStringLiteral("倍率指定"));
    // A dialog frame without border icons: the buttons are the only way out (and Esc).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *caption = new QLabel(QStringLiteral("倍率：　"), this);
    ZoomValue = new TValueSpin(this);
    ZoomValue->setObjectName(QStringLiteral("ZoomValue"));
    ZoomValue->setAccessibleName(QStringLiteral("倍率"));
    // Same limits and start as the slider below, so a value from either control always fits the
    // other.
    ZoomValue->SetMinValue(10);
    ZoomValue->SetMaxValue(1000);
    ZoomValue->SetValue(100);
    caption->setBuddy(ZoomValue);

    ZoomBar = new QSlider(Qt::Horizontal, this);
    ZoomBar->setObjectName(QStringLiteral("ZoomBar"));
    ZoomBar->setAccessibleName(QStringLiteral("倍率"));
    ZoomBar->setRange(10, 1000);
    ZoomBar->setValue(100);
    // Arrow keys and page keys both move by 10 percent.
    ZoomBar->setSingleStep(10);
    ZoomBar->setPageStep(10);
    ZoomBar->setTickInterval(50);
    ZoomBar->setTickPosition(QSlider::TicksBelow);
    ZoomBar->setMinimumWidth(220);

    Reflect = new QCheckBox(QStringLiteral("メインビューを自動更新"), this);
    Reflect->setObjectName(QStringLiteral("Reflect"));

    OKButton = new QPushButton(QStringLiteral("変更する"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(caption);
    valueRow->addWidget(ZoomValue);
    valueRow->addStretch(1);
    layout->addLayout(valueRow, 0, 0);
    layout->addWidget(OKButton, 0, 1);
    layout->addWidget(ZoomBar, 1, 0);
    // Top-aligned so the button lines up with the slider's groove rather than centring on the tick
    // marks.
    layout->addWidget(CancelBtn, 1, 1, Qt::AlignTop);
    layout->addWidget(Reflect, 2, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ZoomBar, &QSlider::valueChanged, this, &TZoomForm::ZoomBarChange);
    connect(ZoomValue, &TValueSpin::OnChange, this, &TZoomForm::ZoomValueChange);
    connect(Reflect, &QCheckBox::clicked, this, &TZoomForm::ReflectClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// The slider's value is already within 10–1000, so the box needs no clamping.
void TZoomForm::ZoomBarChange()
{
    ZoomValue->SetValue(ZoomBar->value());
}

void TZoomForm::ZoomValueChange()
{
    // QSlider emits valueChanged only when the value really changes, so the echo back through
    // ZoomBarChange stops at once.
    ZoomBar->setValue(ZoomValue->Value());
    ReflectClick();
}

void TZoomForm::ReflectClick()
{
    // Unticking emits nothing, so the view keeps the last zoom it was sent.
    if (Reflect->isChecked())
        emit OnReflect(ZoomValue->Value());
}

} // namespace korimo
