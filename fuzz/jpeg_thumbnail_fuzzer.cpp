// Fuzzes the thumbnail decoder: any bytes as a file, read at one eighth in the fastest
// mode as the thumbnail grid reads it, then composed into its 80-pixel square.
#include "browser/core/thumbnail_picture.h"
#include "jpegio/thumbnail_jpeg.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The decoder reads files: the bytes go to an in-memory one.
    static const int fd = memfd_create("thumbnail", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        return 0;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    korimo::Pixmap picture;
    if (korimo::readJpegThumbnail(path, 8, picture) == 0)
        korimo::ComposeThumbnail(picture, 80, 0xFFFFFF);
    return 0;
}
