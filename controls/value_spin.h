// TValueSpin: a TValueEdit with up and down buttons holding a 16-bit value within Min..Max.
// Typed values are clamped at once; OnChange fires on every set, changed or not.
#pragma once

#include <QWidget>

#include <cstdint>

namespace korimo {

class TSpinBtn;
class TValueEdit;

class TValueSpin : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kUpDownWidth = 16;
    static constexpr int kGap = 2;

    explicit TValueSpin(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    int16_t Value() const { return m_position; }
    // Clamps to Min..Max before narrowing, so 5000 in 10..1000 gives 1000 and 70000 never
    // wraps around.
    void SetValue(int value);
    int16_t Min() const { return m_min; }
    void SetMinValue(int16_t value);
    int16_t Max() const { return m_max; }
    void SetMaxValue(int16_t value);

    TValueEdit *Edit() const { return m_edit; }
    TSpinBtn *UpDown() const { return m_upDown; }

signals:
    void OnChange(korimo::TValueSpin *Sender);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Change();
    bool stepByKey(int key);

    TValueEdit *m_edit;
    TSpinBtn *m_upDown;
    int16_t m_position = 0;
    int16_t m_min = 0;
    int16_t m_max = 100;
    bool m_showing = false; // writing the edit's text from the value
};

} // namespace korimo
