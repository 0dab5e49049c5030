// TZoomForm: the "倍率指定" dialog. A zoom percentage typed or slid between 10 and 1000,
// optionally applied to the main view as it changes. The main window decides what the
// view shows once the dialog closes.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSlider;

namespace korimo {

class TValueSpin;

class TZoomForm : public QDialog
{
    Q_OBJECT

public:
    explicit TZoomForm(QWidget *parent = nullptr);

    // The bar's position goes into the value.
    void ZoomBarChange();
    // The value goes into the bar, then to the view when Reflect is checked.
    void ZoomValueChange();
    void ReflectClick();

    TValueSpin *ZoomValue = nullptr;
    QSlider *ZoomBar = nullptr;
    QCheckBox *Reflect = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelBtn = nullptr;

signals:
    // Reflect is checked and the value changed: the view should show this zoom now.
    void OnReflect(int zoom);
};

} // namespace korimo
