// Times opening a ZIP archive from the folder tree, offscreen, with the thumbnail grid
// 1280 × 800 beside it, wired as the main window wires them:
//   archive_timer ARCHIVE RUNS VISIBLE_LIST
// prints the best time in nanoseconds from selecting the archive's node until every
// visible cell shows its thumbnail (extraction into the extraction folder included), and
// the number of visible cells. The names of the visible cells' files go to VISIBLE_LIST.
#include "archive/archive_extractor.h"
#include "browser/folder_tree.h"
#include "browser/jpeg_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: archive_timer ARCHIVE RUNS VISIBLE_LIST\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QFileInfo archive(QString::fromLocal8Bit(argv[1]));
    const int runs = std::max(1, std::atoi(argv[2]));
    korimo::ActiveFilter = korimo::BuildActiveFilter(korimo::joJPEG);
    const QTemporaryDir temp; // the extraction folder of this measurement

    qint64 best = -1;
    int visible = 0;
    for (int run = 0; run < runs; ++run) {
        // A fresh tree and grid each run: nothing extracted, nothing cached.
        korimo::TFolderTree tree(nullptr, QFile::encodeName(temp.path()).toStdString());
        tree.SetVolumes({ { archive.absolutePath() + u'/', QStringLiteral("bench"), QIcon() } });
        tree.Archive().ExtFilter = korimo::ActiveFilter;
        tree.Archive().ShowProgress = false;
        korimo::TJpegGrid grid;
        grid.SetBorderWidth(2);
        grid.resize(1280, 800);
        grid.show();
        app.processEvents();
        bool ready = false;
        QObject::connect(&tree, &korimo::TFolderTree::OnChange, &grid, [&] {
            grid.SetDirectory(tree.GetDirectory());
            grid.ReLoadFiles();
        });
        QObject::connect(&tree, &korimo::TFolderTree::OnExtracted, &grid, [&] {
            QObject::connect(&grid, &korimo::TJpegGrid::VisibleThumbnailsReady, &grid,
                [&ready] { ready = true; });
            grid.ReLoadFiles();
        });
        QElapsedTimer clock;
        clock.start();
        tree.SetDirectory(archive.absoluteFilePath());
        tree.ApplyChangeNow();
        while (!ready)
            app.processEvents(QEventLoop::WaitForMoreEvents);
        grid.viewport()->repaint(); // the last thumbnails reach the screen
        const qint64 ns = clock.nsecsElapsed();
        if (best < 0 || ns < best)
            best = ns;
        const int first = grid.TopRow() * grid.Columns();
        visible
            = std::min(grid.GetFileCount(), first + (grid.PageRows() + 1) * grid.Columns()) - first;
        if (run == 0) {
            QFile list(QString::fromLocal8Bit(argv[3]));
            if (!list.open(QIODevice::WriteOnly))
                return 1;
            QTextStream out(&list);
            for (int i = first; i < first + visible; ++i)
                out << grid.GetFileName(i) << '\n';
        }
    }
    std::printf("%lld %d\n", static_cast<long long>(best), visible);
    return 0;
}
