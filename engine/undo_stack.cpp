/*
 * PushUndo copies the Snapshot's pixels of a rectangle, clipped to the picture, into a buffer
 * tagged with the current layer. PopUndo copies the newest record back into that layer's pixels,
 * or into the base picture's when the tag is null. It then keeps the record's buffer as the spare
 * that a later push reuses when it is big enough.
 */
#include "engine/undo_stack.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace korimo {

void UndoStack::PushUndo(EditImage &img, const Rect &rect)
{
    // WorkRect takes the rectangle as given, even when nothing ends up recorded.
    img.WorkRect = rect;
    const Rect r = rect.intersected(img.pictureRect());
    if (r.isEmpty())
        return;
    try {
        UndoRecord record;
        record.rectangle = r;
        record.target = img.CurrentLayer;
        const size_t rowBytes = size_t(r.width()) * 3;
        const size_t bytes = rowBytes * size_t(r.height());
        // A larger spare is reused as it is: rows are packed at rowBytes, so its tail stays
        // unused.
        record.rows = m_spare.size() >= bytes ? std::move(m_spare) : RecordBytes(bytes);
        for (int32_t y = r.top; y < r.bottom; ++y)
            std::memcpy(record.rows.data() + size_t(y - r.top) * rowBytes,
                img.Snapshot.data() + img.pixelOffset(r.left, y), rowBytes);
        m_records.push_back(std::move(record));
    } catch (const std::bad_alloc &) {
        // No record: this edit cannot be undone, but it stands.
    }
}

bool UndoStack::PopUndo(EditImage &img)
{
    if (m_records.empty())
        return false;
    UndoRecord record = std::move(m_records.back());
    m_records.pop_back();
    uint8_t *target = nullptr;
    if (!record.target) {
        target = img.BasePixels;
    } else if (const int position = img.positionOf(record.target)) {
        target = img.Slots[size_t(position - 1)]->Pixels.data();
    }
    img.WorkRect = record.rectangle;
    if (target) {
        const Rect &r = record.rectangle;
        const size_t rowBytes = size_t(r.width()) * 3;
        for (int32_t y = r.top; y < r.bottom; ++y)
            std::memcpy(target + img.pixelOffset(r.left, y),
                record.rows.data() + size_t(y - r.top) * rowBytes, rowBytes);
    }
    if (record.rows.size() > m_spare.size())
        m_spare = std::move(record.rows);
    return true;
}

void UndoStack::DropLayerUndo(const Layer *layer)
{
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                        [layer](const UndoRecord &r) { return r.target == layer; }),
        m_records.end());
}

} // namespace korimo
