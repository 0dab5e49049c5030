// TGammaForm: the gamma correction dialog. The user picks a gamma value from 0.10 to 5.00
// with a track bar (or its fine up-down), sees the transfer curve, and every change is
// offered at once as a preview table; the main window writes the preview into the view
// and, after OK, makes it permanent. The dialog lives as long as the main window, so the
// value chosen last is where it opens next time.
#pragma once

#include "engine/gamma_table.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

namespace korimo {

class TSpinBtn;

// PaintBox1: the transfer curve over a grid, on black.
class TGammaCurve : public QWidget
{
    Q_OBJECT

public:
    explicit TGammaCurve(const GammaTable &table, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(132, 132); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const GammaTable &m_table;
};

// Draws the curve of table into a box of the size at the painter's origin.
void PaintGammaCurve(QPainter &painter, const QSize &size, const GammaTable &table);

class TGammaForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMinPosition = 10;
    static constexpr int kMaxPosition = 500;

    explicit TGammaForm(QWidget *parent = nullptr);

    // "%d.%2.2d" of position / 100 and position % 100: 100 reads "1.00".
    static QString positionText(int position);

    const GammaTable &Table() const { return m_table; }
    int UpDownPosition() const { return m_upDownPosition; }

    // The track bar moved (and the dialog was activated): the up-down follows, the value
    // label and the curve are redrawn and the new table goes out as a preview.
    void TrackBar1Change();
    void UpDown1Click();

    QSlider *TrackBar1 = nullptr;
    TSpinBtn *UpDown1 = nullptr;
    TGammaCurve *PaintBox1 = nullptr;
    QLabel *Label1 = nullptr; // the current value
    QLabel *Label2 = nullptr; // the minimum
    QLabel *Label3 = nullptr; // the maximum
    QPushButton *BitBtn1 = nullptr; // OK
    QPushButton *BitBtn2 = nullptr; // abort

signals:
    void OnPreview(const korimo::GammaTable &table);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();

    GammaTable m_table;
    int m_upDownPosition = 100;
};

} // namespace korimo
