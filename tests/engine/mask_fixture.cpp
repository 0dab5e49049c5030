/*
 * MaskDoc holds a picture and an EditImage built over that picture's pixel buffer, and it drives
 * masks the way the program does. A test may first give it a layer whose region is marked pixel by
 * pixel. Then run sets the work rectangle, takes a snapshot and applies the mask, and pixels or
 * pixel read back the current pixels. The constructor throws if the EditImage cannot be made.
 */
#include "tests/engine/mask_fixture.h"

#include <stdexcept>
#include <utility>

namespace korimo::test {

MaskDoc::MaskDoc(Pixmap picture)
    : m_base(std::move(picture))
{
    m_image
        = EditImage::CreateEditImage(m_base.Width, m_base.Height, nullptr, m_base.Pixels.data());
    if (!m_image)
        throw std::runtime_error("no edit document");
}

void MaskDoc::selectLayerWithRegion(const std::function<bool(int32_t, int32_t)> &inRegion)
{
    // AddLayer reports success with 0; any other value throws, so a test never marks a region on a
    // layer that was not added.
    if (m_image->AddLayer() != 0)
        throw std::runtime_error("no layer");
    m_image->SelectLayer(m_image->layerCount());
    Layer &layer = *m_image->CurrentLayer;
    for (int32_t y = 0; y < m_image->Height; ++y)
        for (int32_t x = 0; x < m_image->Width; ++x)
            if (inRegion(x, y))
                layer.RegionMask[size_t(y) * size_t(m_image->MaskRowBytes) + size_t(x / 8)]
                    |= uint8_t(0x80 >> (x % 8));
}

void MaskDoc::run(const Rect &rect, const MaskFn &mask)
{
    m_image->WorkRect = rect;
    // Masks read the Snapshot, so it must be taken before the mask changes any pixel.
    m_image->TakeSnapshot();
    mask(*m_image);
}

std::vector<uint8_t> MaskDoc::pixels() const
{
    const uint8_t *p = m_image->currentPixels();
    // Copies PixelBytes bytes starting at the current pixels, so two documents can be compared as
    // whole buffers.
    return std::vector<uint8_t>(p, p + m_image->PixelBytes);
}

const uint8_t *MaskDoc::pixel(int32_t x, int32_t y) const
{
    return m_image->currentPixels() + m_image->pixelOffset(x, y);
}

} // namespace korimo::test
