/*
 * Builds a group box of stacked radio buttons. Each button's id in the QButtonGroup equals its
 * position in the item list, so checkedId gives the chosen index directly, or -1 when none is
 * checked.
 */
#include "controls/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korimo {

TRadioGroup::TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_group->addButton(button, i);
        m_buttons << button;
        layout->addWidget(button);
    }
    // idClicked comes only from user clicks, so SetItemIndex does not raise OnClick.
    connect(m_group, &QButtonGroup::idClicked, this, [this] { emit OnClick(this); });
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index >= 0 && index < Count()) {
        m_buttons[index]->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go by itself.
    m_group->setExclusive(false);
    for (QRadioButton *button : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
}

} // namespace korimo
