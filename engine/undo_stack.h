// The undo stack of the shown picture: rectangles of saved pixels, newest on top.
#pragma once

#include "engine/edit_image.h"
#include "engine/record_bytes.h"

#include <vector>

namespace korimo {

struct UndoRecord
{
    Rect rectangle;
    const Layer *target = nullptr; // null: the base picture
    RecordBytes rows; // (right - left) * 3 bytes per row, top row first
};

class UndoStack
{
public:
    // Saves the Snapshot's pixels of rect as one step for the current layer. An empty
    // rectangle records nothing; when memory is short the edit simply cannot be undone.
    void PushUndo(EditImage &img, const Rect &rect);
    // Puts the newest step back and leaves its rectangle in WorkRect; false when empty.
    bool PopUndo(EditImage &img);
    void DropLayerUndo(const Layer *layer);
    void DropAllUndo()
    {
        m_records.clear();
        m_spare = RecordBytes();
    }

    bool isEmpty() const { return m_records.empty(); }
    size_t size() const { return m_records.size(); }

private:
    std::vector<UndoRecord> m_records; // back is the newest
    // The bytes of the step undone last, kept for the next step that fits in them: trying
    // a mask, undoing it and trying another is the usual way, and fresh pages for a large
    // step cost more than filling it.
    RecordBytes m_spare;
};

} // namespace korimo
