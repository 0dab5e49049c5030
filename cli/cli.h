// korimo-cli: the engine and codec for scripts. Each command lives in its own file and
// registers itself here; the command names and options are a contract with users' scripts.
#pragma once

#include "engine/geometry.h"
#include "engine/pixmap.h"
#include "jpegio/decoded_image.h"
#include "jpegio/save_result.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korimo {
class EditImage;
class TJpegUnit;
} // namespace korimo

namespace korimo::cli {

enum ExitCode {
    kExitOk = 0,
    kExitFailure = 1,
    kExitUsage = 2,
    kExitKeyFailed = 3,
    kExitNoRestoreData = 4
};

// Thrown by commands; main prints "korimo-cli: <message>" and exits with the code.
struct CliError : std::runtime_error
{
    int code;
    CliError(const std::string &message, int exitCode = kExitFailure)
        : std::runtime_error(message)
        , code(exitCode)
    {
    }
};

using CommandFn = int (*)(const std::vector<std::string> &args);

struct CommandRegistrar
{
    CommandRegistrar(const char *name, const char *usage, CommandFn fn);
};

// Parsed arguments of one command: positional words and --options.
class Args
{
public:
    // valueOptions take a value ("--quality 90" or "--quality=90"); flags do not.
    Args(const std::vector<std::string> &args, const std::vector<std::string> &valueOptions,
        const std::vector<std::string> &flags);

    const std::vector<std::string> &positional() const { return m_positional; }
    void expectPositional(size_t count, const char *usage) const;
    bool has(const std::string &name) const { return m_values.count(name) > 0; }
    std::optional<std::string> value(const std::string &name) const;
    std::vector<std::string> values(const std::string &name) const;
    int intValue(const std::string &name, int fallback, int min, int max) const;

private:
    std::vector<std::string> m_positional;
    std::multimap<std::string, std::string> m_values;
};

// "l,t,r,b" to a rectangle.
Rect parseRect(const std::string &text);

// A picture read by the CLI: JPEG or bitmap through TJpegUnit, or binary PPM (P6).
Pixmap loadPicture(const std::string &path);
// Loads a JPEG or bitmap file (or only its headers) with unit, as the program does;
// throws the CLI's message when it fails.
void loadWithUnit(TJpegUnit &unit, const std::string &path, bool headersOnly);
// Decodes a JPEG file into a PPM file row by row, never holding the whole picture; false
// (nothing done) when in is not a JPEG file, which the caller then loads whole.
bool decodeJpegToPpm(const std::string &in, const std::string &out);
// The one-line message for a picture that did not load.
std::string readFailureText(const std::string &path, ReadFailure failure);

// Writes a picture by OUT's extension: .ppm (P6) and .bmp losslessly, .jpg/.jpeg through
// the edit document and encoder exactly as the program saves a picture without layers.
void writePicture(const std::string &path, const Pixmap &picture, int quality = 90,
    const std::string &comment = std::string());

// Saves the prepared document through TJpegUnit's encoder; throws the CLI's message for
// any failure (nothing is written then).
void saveJpeg(TJpegUnit &unit, const std::string &path, const EditImage &image);
// The two halves of saveJpeg for writers that bypass TJpegUnit: a read-only target is
// refused before anything is written, and a failed save becomes the CLI's message.
void refuseReadOnlyTarget(const std::string &path);
void reportSaveResult(const std::string &path, SaveResult rc);

// Command-line text (UTF-8) as the CP932 bytes files and the cipher use.
std::string toCp932(const std::string &utf8, const char *what);

// Lowercase extension of a path including the dot ("" without one).
std::string extensionOf(const std::string &path);

} // namespace korimo::cli
