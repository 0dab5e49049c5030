// Moving the selected entries of a list one place up or down.
#include "controls/list_moves.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace korimo;

namespace {

// Each case lists the selection as marks and expects, for each final position, the original index
// of the entry that lands there, so { 1, 0, 2 } means entries 0 and 1 swapped places.
TEST(ListMoves, SelectedEntriesStepPastTheirUnselectedNeighbour)
{
    struct Case
    {
        const char *marks; // '#' selected
        bool down;
        std::vector<int> order;
    };
    // In "#.#." moving down, both selected entries have a free place below them: 0 swaps with 1
    // and 2 swaps with 3, giving { 1, 0, 3, 2 }. An empty list gives an empty order.
    const Case cases[] = {
        { "#..", true, { 1, 0, 2 } },
        { "##.", true, { 2, 0, 1 } }, // a block moves as one
        { ".##", true, { 0, 1, 2 } }, // touching the end: stays
        { "#.#", true, { 1, 0, 2 } }, // the last one stays, the first joins it
        { "#.#.", true, { 1, 0, 3, 2 } },
        { "..#", false, { 0, 2, 1 } },
        { ".##", false, { 1, 2, 0 } },
        { "##.", false, { 0, 1, 2 } },
        { "#.#", false, { 0, 2, 1 } },
        { "...", true, { 0, 1, 2 } },
        { "", false, {} },
    };
    for (const Case &c : cases) {
        // The marks become one flag per entry, and the string's terminating zero ends the loop, so
        // "" yields no entries.
        std::vector<bool> selected;
        for (const char *p = c.marks; *p; ++p)
            selected.push_back(*p == '#');
        EXPECT_EQ(MovedOrder(selected, c.down), c.order) << c.marks << (c.down ? " down" : " up");
    }
}

TEST(ListMoves, ListKeepsItsSelectionAndCurrentEntry)
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.addItems({ "a", "b", "c", "d" });
    list.item(0)->setToolTip("a");
    list.setCurrentRow(0);
    list.item(0)->setSelected(true);
    list.item(1)->setSelected(true);

    // Rows 0 and 1 (a, b) move down past c as a block. The tooltip arriving at row 1 shows that
    // the item objects themselves move, not just their texts, and the selection and current row
    // follow them.
    MoveSelectedItems(&list, true);
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    EXPECT_EQ(texts, (QStringList { "c", "a", "b", "d" }));
    EXPECT_TRUE(list.item(1)->isSelected());
    EXPECT_TRUE(list.item(2)->isSelected());
    EXPECT_FALSE(list.item(0)->isSelected());
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.item(1)->toolTip(), "a");

    // The first move up returns a and b to rows 0 and 1. The second finds the block touching the
    // top and leaves the order, the selection and the current row as they are.
    MoveSelectedItems(&list, false);
    MoveSelectedItems(&list, false); // already at the top
    EXPECT_EQ(list.item(0)->text(), "a");
    EXPECT_EQ(list.item(1)->text(), "b");
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.selectedItems().size(), 2);
}

} // namespace
