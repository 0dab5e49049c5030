// TRadioGroup: a framed group of radio buttons, one under the other, of which at most one
// is chosen. ItemIndex -1 means none.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace korimo {

class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    int ItemIndex() const;
    // An index outside the items chooses none.
    void SetItemIndex(int index);
    int Count() const { return int(m_buttons.size()); }
    QRadioButton *Button(int index) const { return m_buttons.at(index); }

signals:
    // The user chose an item.
    void OnClick(korimo::TRadioGroup *Sender);

private:
    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
};

} // namespace korimo
