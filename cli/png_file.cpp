#include "cli/png_file.h"

#include "jpegio/safe_output_file.h"

#include <png.h>

#include <csetjmp>

namespace korimo::cli {

namespace {

void writeToFile(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<SafeOutputFile *>(png_get_io_ptr(png))->write(data, size);
}

void flushNothing(png_structp) { }

// libpng reports errors by longjmp; nothing with a destructor lives between setjmp and the
// calls that may jump, which is why this is a function of its own.
bool encode(png_structp png, png_infop info, SafeOutputFile &file, const Pixmap &picture)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &file, writeToFile, flushNothing);
    png_set_IHDR(png, info, png_uint_32(picture.Width), png_uint_32(picture.Height), 8,
        PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    for (int32_t y = 0; y < picture.Height; ++y)
        png_write_row(png, const_cast<png_bytep>(picture.row(y)));
    png_write_end(png, info);
    return true;
}

} // namespace

bool writePngFile(const std::string &path, const Pixmap &picture)
{
    if (picture.isNull())
        return false;
    SafeOutputFile file;
    if (!file.open(path))
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && encode(png, info, file, picture);
    png_destroy_write_struct(&png, &info);
    return written && !file.failed() && file.commit();
}

} // namespace korimo::cli
