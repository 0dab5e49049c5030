// TValueEdit: a right-aligned numeric edit. Typing is limited to digits and one decimal
// point, with at most Scale decimals; leading zeros go; MaxColumn keeps the last digits.
// The scaled value is the number in the box times 10^Scale times Base.
#pragma once

#include <QLineEdit>

namespace korimo {

class TValueEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TValueEdit(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // Leading "0"s go while at least two characters remain; a leading "." gets a "0".
    static QString Zerosuppress(const QString &text);
    void LimitCheck();

    int MaxColumn() const { return m_maxColumn; }
    void SetLimit(int maxColumn); // 0: no limit
    // The text without its decimal point as an integer ("1.5" gives 15); 0 when empty.
    int GetValue() const;
    void SetValue(int value);
    int Scale() const { return m_scale; }
    void SetScale(int decimals); // the text stays as it is
    int Base() const { return m_base; }
    void SetBase(int base); // below 2 ignored; the text is rewritten in the scaled format
    int GetScaleValue() const;
    void SetScaleValue(int value);

signals:
    void OnChange(korimo::TValueEdit *Sender);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Change();
    void replaceText(const QString &text, int cursor);

    int m_maxColumn = 0;
    int m_scale = 0;
    int m_base = 1;
    bool m_inChange = false;
};

} // namespace korimo
