// A small edit document for the mask tests: a picture, its EditImage, and helpers to
// mark a layer's region and run a mask the way the program does.
#pragma once

#include "engine/edit_image.h"
#include "engine/pixmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace korimo::test {

using MaskFn = std::function<void(EditImage &)>;

class MaskDoc
{
public:
    explicit MaskDoc(Pixmap picture);

    EditImage &image() { return *m_image; }
    // Adds a layer, makes it current and puts the pixels where inRegion holds into its region.
    void selectLayerWithRegion(const std::function<bool(int32_t x, int32_t y)> &inRegion);
    // WorkRect := rect, TakeSnapshot, then the mask.
    void run(const Rect &rect, const MaskFn &mask);

    std::vector<uint8_t> pixels() const; // the current layer's pixels
    const uint8_t *pixel(int32_t x, int32_t y) const;

private:
    Pixmap m_base;
    std::unique_ptr<EditImage> m_image;
};

} // namespace korimo::test
