/*
 * Moves the selected entries of a list widget by one place. MovedOrder works on a plain selection
 * mask and returns the new order as indices of the old entries. MoveSelectedItems reads that mask
 * from the list and calls MovedOrder. When anything moved, it rebuilds the list from the same item
 * objects in the new order and then restores the current item and the selection.
 */
#include "controls/list_moves.h"

#include <QListWidget>

#include <numeric>

namespace korimo {

std::vector<int> MovedOrder(const std::vector<bool> &selected, bool down)
{
    const int n = int(selected.size());
    std::vector<int> order(size_t(n), 0);
    std::iota(order.begin(), order.end(), 0);
    std::vector<bool> marks = selected;
    auto swapAt = [&](int a, int b) {
        std::swap(order[size_t(a)], order[size_t(b)]);
        const bool mark = marks[size_t(a)];
        marks[size_t(a)] = marks[size_t(b)];
        marks[size_t(b)] = mark;
    };
    // Scanning from the far end lets a whole block move. Down with marks [T,T,F]: i=2 swaps to
    // order [0,2,1], then i=1 gives [2,0,1] with marks [F,T,T].
    if (down) {
        for (int i = n - 1; i >= 1; --i) {
            if (!marks[size_t(i)] && marks[size_t(i - 1)])
                swapAt(i - 1, i);
        }
    } else {
        for (int i = 0; i + 1 < n; ++i) {
            if (!marks[size_t(i)] && marks[size_t(i + 1)])
                swapAt(i, i + 1);
        }
    }
    return order;
}

void MoveSelectedItems(QListWidget *list, bool down)
{
    const int n = list->count();
    std::vector<bool> selected(size_t(n), false);
    for (int i = 0; i < n; ++i)
        selected[size_t(i)] = list->item(i)->isSelected();
    const std::vector<int> order = MovedOrder(selected, down);
    bool moved = false;
    for (int i = 0; i < n && !moved; ++i)
        moved = order[size_t(i)] != i;
    // When every index is still in place, the list is left untouched.
    if (!moved)
        return;

    QListWidgetItem *current = list->currentItem();
    std::vector<QListWidgetItem *> items;
    for (int i = 0; i < n; ++i)
        items.push_back(list->item(i));
    // Taking every entry out and putting them back keeps the items themselves, so their
    // data and hints go with them.
    while (list->count() > 0)
        list->takeItem(0);
    for (int from : order)
        list->addItem(items[size_t(from)]);
    list->clearSelection();
    if (current)
        list->setCurrentItem(current, QItemSelectionModel::NoUpdate);
    for (int from : order)
        items[size_t(from)]->setSelected(selected[size_t(from)]);
}

} // namespace korimo
