// TLayerList: the edit panel's list of layers, a check list drawn by the program. Item 0
// is the base picture, always checked and drawn greyed; items 1.. are the layers, whose
// check marks say which layers show in the composite. A click on a check mark toggles it
// without changing the selected layer; the Delete key asks for the selected layer to go.
#pragma once

#include <QListWidget>

namespace korimo {

class TLayerList : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int kItemHeight = 16;

    explicit TLayerList(QWidget *parent = nullptr);

    // Empties the list and adds the base item, checked, greyed and selected.
    void ResetItems(const QString &baseText);
    // Appends a checked item.
    void AddItem(const QString &text);
    bool Checked(int row) const;
    void SetChecked(int row, bool checked);
    // The rectangle of a row's check mark, in viewport coordinates.
    QRect CheckRect(int row) const;

signals:
    // A check mark was toggled by the user.
    void OnClickCheck(korimo::TLayerList *Sender, int Row);
    // The Delete key was pressed; the key goes no further.
    void OnDeleteKey(korimo::TLayerList *Sender);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toggle(int row);
};

} // namespace korimo
