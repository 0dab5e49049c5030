/*
 * Loads the input picture, builds an edit document with no display over its pixels, and lets the
 * edit callback change the document or resize the Pixmap itself. It then drops the document and
 * writes the Pixmap to the output.
 */
#include "cli/edit_base_picture.h"

#include "cli/cli.h"

namespace korimo::cli {

void editBasePicture(const std::string &in, const std::string &out,
    const std::function<void(EditImage &, Pixmap &)> &edit)
{
    Pixmap picture = loadPicture(in);
    auto image
        = EditImage::CreateEditImage(picture.Width, picture.Height, nullptr, picture.Pixels.data());
    if (!image)
        throw CliError("not enough memory for the picture");
    // Edits that read WorkRect cover the whole picture unless they set it themselves.
    image->WorkRect = image->pictureRect();
    edit(*image, picture);
    image.reset();
    writePicture(out, picture);
}

} // namespace korimo::cli
