// Moving the selected entries of a multi-selection list one place up or down, as the spin
// buttons beside such lists do. Each selected entry that has an unselected neighbour on
// that side swaps with it; a block of selected entries that already touches the end of
// the list stays where it is.
#pragma once

#include <vector>

class QListWidget;

namespace korimo {

// The new order as indices of the old entries. Down scans from the last entry to the
// second, up from the first to the one before the last.
std::vector<int> MovedOrder(const std::vector<bool> &selected, bool down);

// Moves the list's selected entries; they stay selected and the current entry follows its
// item.
void MoveSelectedItems(QListWidget *list, bool down);

} // namespace korimo
