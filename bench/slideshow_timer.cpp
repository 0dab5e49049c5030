// Times a slideshow of 30 photographs of 24 megapixels: a timed show ("拡大・縮小する",
// 300 ms a slide) in the two-thirds window of a 1920 × 1200 offscreen screen. The photos
// are made from a real photograph (or, without one, the benchmarks' photo-like picture):
// enlarged to 6000 × 4000 with a little sensor-like grain, each shifted differently.
//
//     slideshow_timer FOLDER [SOURCE.jpg]
//
// Prints one line of figures: the median interval between slides and how many intervals
// stay within 5 % and 10 % of the display time.
#include "bench/bench_pictures.h"
#include "jpegio/plain_jpeg.h"
#include "slideshow/slide_show.h"
#include "slideshow/slide_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kPhotos = 30;
constexpr int kShowTime = 300;
constexpr int kWidth = korimo::bench::kPhotoWidth;
constexpr int kHeight = korimo::bench::kPhotoHeight;

// Returns the source photograph scaled and cropped to the photo size. An empty source, or a read
// that returns non-zero, falls back to the generated photo-like picture.
korimo::Pixmap enlargedPhoto(const QString &source)
{
    korimo::Pixmap small;
    if (source.isEmpty()
        || korimo::readPlainJpeg(QFile::encodeName(source).toStdString(), small) != 0)
        return korimo::bench::makePhotoLike(kWidth, kHeight);
    // The QImage uses small's pixel buffer without copying it, so small must outlive it, which it
    // does within this function.
    const QImage wrapped(small.Pixels.data(), small.Width, small.Height,
        qsizetype(small.rowStride()), QImage::Format_BGR888);
    // Expanding keeps the aspect ratio while covering the whole target. copy then crops the excess
    // from the top-left corner, and the conversion brings the scaled result back to three bytes a
    // pixel.
    const QImage big
        = wrapped.scaled(kWidth, kHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
              .copy(0, 0, kWidth, kHeight)
              .convertToFormat(QImage::Format_BGR888);
    korimo::Pixmap out;
    korimo::allocatePixmap(out, kWidth, kHeight);
    // The copy goes row by row because a QImage scan line is padded to four bytes and need not
    // match the pixmap's stride.
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(out.row(y), big.constScanLine(y), out.rowStride());
    return out;
}

// Photo k: the picture turned round sideways by k × 197 pixels, with its own grain, so
// no two files are alike and each decodes like a camera's photo of that size.
bool writePhoto(const korimo::Pixmap &base, int k, const std::string &path)
{
    korimo::Pixmap p;
    korimo::allocatePixmap(p, kWidth, kHeight);
    // The shift in bytes: for k = 2 it is 394 pixels, or 1182 bytes. The modulo keeps it below the
    // row width.
    const size_t shift = size_t(k * 197 % kWidth) * 3;
    // Each photo seeds its own noise sequence from k, so no two photos get the same grain.
    uint32_t noise = 2654435761u * uint32_t(k + 1);
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t *src = base.row(y);
        uint8_t *dst = p.row(y);
        const size_t stride = p.rowStride();
        // The two copies rotate the row left: the bytes from the shift onwards go first, and the
        // first shift bytes wrap round to the end.
        std::memcpy(dst, src + shift, stride - shift);
        std::memcpy(dst + stride - shift, src, shift);
        for (size_t i = 0; i < stride; ++i) {
            noise = noise * 1103515245u + 12345u;
            // (noise >> 16) % 21 lies in 0..20, so each byte moves by -10 to +10 before it is
            // clamped to 0..255.
            const int v = dst[i] + int((noise >> 16) % 21) - 10;
            dst[i] = uint8_t(std::clamp(v, 0, 255));
        }
    }
    // Writes at quality 90; writePlainJpeg reports success with 0.
    return korimo::writePlainJpeg(path, korimo::rowsOf(p), 90) == 0;
}

bool makePhotos(const QString &folder, const QString &source)
{
    QDir().mkpath(folder);
    const auto name = [&](int k) {
        return QFile::encodeName(
            folder + QStringLiteral("/photo%1.jpg").arg(k, 2, 10, QLatin1Char('0')))
            .toStdString();
    };
    // If the last photo already exists, the set counts as made and is reused, so later runs skip
    // the slow encoding.
    if (QFile::exists(QString::fromStdString(name(kPhotos - 1))))
        return true;
    const korimo::Pixmap base = enlargedPhoto(source);
    bool ok = true;
    std::vector<std::thread> workers;
    // hardware_concurrency may report 0, hence the floor of one thread.
    const int threads = std::max(1u, std::thread::hardware_concurrency());
    // char rather than bool, because vector<bool> packs bits and threads writing neighbouring
    // entries would then share bytes.
    std::vector<char> results(kPhotos, 0);
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // Photos are dealt round the threads: with 8 threads, thread 3 writes photos 3, 11, 19
            // and 27. base is only read, so the threads share it.
            for (int k = t; k < kPhotos; k += threads)
                results[size_t(k)] = writePhoto(base, k, name(k));
        });
    for (std::thread &w : workers)
        w.join();
    for (char r : results)
        ok = ok && r;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: slideshow_timer FOLDER [SOURCE.jpg]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString source = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(folder);
    const QString screenFile = folder + QStringLiteral("/screen.json");
    {
        QFile f(screenFile);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        // Describes a 1920 × 1200 screen for the offscreen platform. The block closes the file so
        // that it is complete before Qt reads it.
        f.write(R"({"screens":[{"name":"bench","x":0,"y":0,"width":1920,"height":1200,)"
                R"("logicalDpiX":96,"logicalDpiY":96,"dpr":1}]})");
    }
    // Must come before the QApplication, which picks its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screenFile));
    QApplication app(argc, argv);
    if (!makePhotos(folder + QStringLiteral("/photos"), source)) {
        std::fprintf(stderr, "slideshow_timer: could not write the photos\n");
        return 1;
    }

    QWidget owner;
    owner.show();
    korimo::TSlideShow show(&owner);
    show.Directory = folder + QStringLiteral("/photos");
    show.ShowTime = kShowTime;
    show.StrechType = korimo::stAllway;
    show.ShowStyle = korimo::dsWindow;
    QElapsedTimer clock;
    clock.start();
    std::vector<double> at;
    QSize window;
    // Each shown slide records the elapsed milliseconds and the slide window's size; the render
    // timing below reuses that size.
    QObject::connect(&show, &korimo::TSlideShow::slideShown, [&](int, const QString &) {
        at.push_back(double(clock.nsecsElapsed()) / 1e6);
        window = show.slideWindow()->size();
    });
    show.Execute();
    // Any other count would mean the show ended early or ran past the set, and the intervals would
    // not be comparable.
    if (at.size() != size_t(kPhotos)) {
        std::fprintf(stderr, "slideshow_timer: %zu slides shown\n", at.size());
        return 1;
    }
    std::vector<double> intervals;
    for (size_t i = 1; i < at.size(); ++i)
        intervals.push_back(at[i] - at[i - 1]);
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    // 30 slides give 29 intervals, and index 14 of the sorted ones is the true middle.
    const double median = sorted[sorted.size() / 2];
    // Only the upper bound is checked: at 300 ms, +5 % is 315 ms and +10 % is 330 ms, and early
    // slides count as within.
    const auto within = [&](double part) {
        return std::count_if(intervals.begin(), intervals.end(),
            [&](double v) { return v <= kShowTime * (1 + part); });
    };
    // What reading one slide ahead costs the worker, for the margin left in each interval.
    QElapsedTimer renderClock;
    renderClock.start();
    // Renders the first five photos, each at the window size the show last reported, and prints
    // the average per slide.
    constexpr int kTimed = 5;
    for (int k = 0; k < kTimed; ++k) {
        korimo::SlideRequest request;
        request.Path
            = folder + QStringLiteral("/photos/photo%1.jpg").arg(k, 2, 10, QLatin1Char('0'));
        request.Type = korimo::ftJPEG;
        request.Client = window;
        request.Strech = korimo::stAllway;
        if (korimo::RenderSlide(request).Failed)
            return 1;
    }
    const double renderMs = double(renderClock.nsecsElapsed()) / 1e6 / kTimed;
    // %td matches count_if's difference type and %zu the size of the vector.
    std::printf("slideshow of %d photos of 24 MP, %d ms a slide, stretched into %dx%d: "
                "median interval %.1f ms (%+.1f %%), %td of %zu within +5 %%, %td within "
                "+10 %%, slowest %.1f ms; reading one slide ahead %.0f ms\n",
        kPhotos, kShowTime, window.width(), window.height(), median, (median / kShowTime - 1) * 100,
        within(0.05), intervals.size(), within(0.10), sorted.back(), renderMs);
    return 0;
}
