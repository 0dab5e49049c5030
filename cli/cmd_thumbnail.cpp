// thumbnail: the picture each file's cell in the thumbnail grid shows, as PNG files,
// made by a pool of threads, one per core.
#include "cli/cli.h"

#include "browser/core/thumbnail_picture.h"
#include "browser/core/thumbnail_workers.h"
#include "cli/png_file.h"
#include "jpegio/safe_output_file.h"
#include "jpegio/thumbnail_source.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

namespace korimo::cli {

namespace {

// Takes one or more inputs, and each one gives a PNG of its own in DIR.
const char *const kThumbnailUsage = "thumbnail IN... --size N --out DIR";

// The grid's colour in the desktop's usual light scheme.
constexpr uint32_t kGridColour = 0xFFFFFF;
// The main window's grid decodes JPEG files at one eighth.
constexpr int kJpegScale = 8;

// Creates the folder and its parents; true also when it is already there.
bool makeFolder(const std::string &dir)
{
    // The error_code overload reports failure without throwing. The is_directory check then
    // decides the result: a folder that already exists passes, and a path that names a plain file
    // fails.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return std::filesystem::is_directory(dir, error);
}

// DIR/<file name without its extension>.png
std::string outputName(const std::string &dir, const std::string &in)
{
    // Only '/' counts as a folder separator. For example, "a/b.c.jpg" gives "DIR/b.c.png".
    const size_t slash = in.find_last_of('/');
    std::string name = slash == std::string::npos ? in : in.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // The dot > 0 test keeps a name that begins with its only dot whole, so ".x" becomes ".x.png"
    // and not ".png".
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return dir + "/" + name + ".png";
}

int runThumbnail(const std::vector<std::string> &argv)
{
    const Args args(argv, { "--size", "--out" }, {});
    // The size defaults to 80, within 32..256.
    const int size = args.intValue("--size", 80, 32, 256);
    const auto dir = args.value("--out");
    // Fails with a usage error when no input is given, when --out is missing, or when --out is
    // empty.
    if (args.positional().empty() || !dir || dir->empty())
        throw CliError(std::string("usage: korimo-cli ") + kThumbnailUsage, kExitUsage);
    if (!makeFolder(*dir))
        throw CliError("cannot create the folder " + *dir);

    // Sets the shared ActiveFilter to JPEG and bitmap before any worker starts.
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP);
    const std::vector<std::string> &inputs = args.positional();
    // errors and outputs are indexed like inputs, so each worker writes only its own slot, and the
    // report follows input order whatever order the threads finish in.
    std::vector<std::string> errors(inputs.size());
    std::vector<std::string> outputs(inputs.size());
    std::vector<ThumbnailJob> jobs;
    std::set<std::string> taken;
    for (size_t i = 0; i < inputs.size(); ++i) {
        outputs[i] = outputName(*dir, inputs[i]);
        // Two inputs with the same base name in different folders, such as a/x.jpg and b/x.bmp,
        // would write the same PNG. The later input is refused instead of overwriting the earlier
        // one.
        if (!taken.insert(outputs[i]).second) {
            errors[i] = "another input already writes " + outputs[i];
            continue;
        }
        ThumbnailJob job;
        job.Index = int(i);
        job.Path = inputs[i];
        job.Kind = FileExtType(inputs[i]);
        job.PictSize = size;
        job.JpegScale = kJpegScale;
        job.Background = kGridColour;
        jobs.push_back(std::move(job));
    }

    {
        // Each job writes only its own entry of errors.
        ThumbnailWorkers workers(0, [&](const ThumbnailJob &job, const std::atomic<bool> &) {
            ThumbnailSourceRequest request;
            request.Path = job.Path;
            request.Kind = job.Kind;
            request.JpegScale = job.JpegScale;
            Pixmap picture;
            std::string &error = errors[size_t(job.Index)];
            // A file that cannot be read as a JPEG or a bitmap gets an error message and no PNG.
            if (!readThumbnailSource(request, picture)) {
                error = "not a picture that can be read (JPEG or bitmap)";
                return;
            }
            // Puts the decoded picture into a square of job.PictSize on the grid colour; a null
            // result means memory was short.
            const Pixmap square = ComposeThumbnail(picture, job.PictSize, job.Background);
            if (square.isNull())
                error = "out of memory";
            else if (isReadOnlyPath(outputs[size_t(job.Index)]))
                error = "cannot write " + outputs[size_t(job.Index)] + ": the file is read-only";
            else if (!writePngFile(outputs[size_t(job.Index)], square))
                error = "cannot write " + outputs[size_t(job.Index)];
        });
        // Hands all jobs to the pool, then waits until it is idle. The pool is destroyed at the
        // end of this scope, before errors is read.
        workers.Replace(std::move(jobs));
        workers.WaitIdle();
    }

    // An input that fails makes the exit status kExitFailure, but every other input is still
    // written, and each failure is printed on its own line.
    int status = kExitOk;
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (errors[i].empty())
            continue;
        std::fprintf(stderr, "korimo-cli: %s: %s\n", inputs[i].c_str(), errors[i].c_str());
        status = kExitFailure;
    }
    return status;
}

} // namespace

const CommandRegistrar thumbnailCommand("thumbnail", kThumbnailUsage, runThumbnail);

} // namespace korimo::cli
