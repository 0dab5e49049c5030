// The thumbnail grid: layout, selection by keys, mouse and stepper, what each cell shows,
// the cache window, thumbnails made off the GUI thread, renaming and deleting.
#include "tests/browser/grid_fixture.h"

#include "browser/grid_icons.h"
#include "jpegio/plain_jpeg.h"
#include "platform/message_boxes.h"

#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>

#include <condition_variable>
#include <mutex>

#include <unistd.h>

using namespace korimo;
using korimo::testing::GridTest;

// With no files the grid reports -1 for both top row and selection, and the stepper's range
// collapses to -1..-1. A key press then selects nothing. The screenshot is sampled every 7 pixels
// across and down, and each sample must be the grid colour.
TEST_F(GridTest, EmptyFolderPaintsOnlyTheBackground)
{
    TJpegGrid &grid = show({ 300, 300 });
    grid.SetDirectory(folder());
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.TopRow(), -1);
    EXPECT_EQ(grid.SelIndex(), -1);
    EXPECT_EQ(m_upDown.minimum(), -1);
    EXPECT_EQ(m_upDown.maximum(), -1);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.SelIndex(), -1);
    const QImage shot = grid.viewport()->grab().toImage();
    const QRgb background = grid.GridColor().rgb();
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            ASSERT_EQ(shot.pixel(x, y), background) << x << "," << y;
}

TEST_F(GridTest, ColumnsRowsAndKeys)
{
    // At width 30, less than one 86-pixel cell fits, yet the grid still lays out one column.
    makeFiles(10);
    TJpegGrid &grid = show({ 30, 300 });
    grid.SetDirectory(folder());
    EXPECT_EQ(grid.Columns(), 1); // narrower than one cell

    // show() replaces m_grid, so the narrow grid is destroyed here. The 20 spare pixels cannot
    // hold a fourth column: 3 columns, and 10 files need ceil(10 / 3) = 4 rows.
    TJpegGrid &wide = show({ 3 * 86 + 20, 600 });
    wide.SetDirectory(folder());
    ASSERT_EQ(wide.CellWidth(), 86);
    ASSERT_EQ(wide.Columns(), 3);
    EXPECT_EQ(wide.RowCount(), 4);
    struct Case
    {
        int from;
        Qt::Key key;
        int to;
    };
    // Down and Up move by the column count, 3. From -1, Down gives -1 + 3 = 2. From 7 or 8, Down
    // would reach 10 or 11, past the last index 9, so the selection stays. From 6 it reaches 9,
    // and Up from 4 gives 1.
    const Case cases[] = {
        { -1, Qt::Key_Right, 0 },
        { -1, Qt::Key_Down, 2 }, // nothing selected yet
        { 8, Qt::Key_Down, 8 }, // index 11 does not exist
        { 7, Qt::Key_Down, 7 },
        { 6, Qt::Key_Down, 9 },
        { 4, Qt::Key_Up, 1 },
        { 0, Qt::Key_Left, 0 },
        { 3, Qt::Key_End, 9 },
        { 9, Qt::Key_Home, 0 },
    };
    for (const Case &c : cases) {
        wide.SetSelected(c.from);
        QTest::keyClick(&wide, c.key);
        EXPECT_EQ(wide.SelIndex(), c.to) << c.from << " key " << c.key;
        // The stepper follows every selection made by key, so its value is the new index.
        EXPECT_EQ(m_upDown.value(), c.to);
    }
}

TEST_F(GridTest, SelectingTheSameIndexTwiceRaisesOneEvent)
{
    makeFiles(5);
    TJpegGrid &grid = show({ 300, 300 });
    grid.SetDirectory(folder());
    // The signal's second argument is the selected index; the spy reads it as at(1).
    QSignalSpy spy(&grid, &TJpegGrid::OnSelectCell);
    grid.SetSelected(3);
    grid.SetSelected(3);
    // Selecting past the last index clears the selection and raises one more signal, carrying -1.
    // The file list's flag for index 3 is cleared too.
    grid.SetSelected(7); // beyond the list: nothing selected
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 3);
    EXPECT_EQ(spy.at(1).at(1).toInt(), -1);
    EXPECT_EQ(grid.FileList().GetSelected(3), false);
}

TEST_F(GridTest, ClickSelectsTheCellUnderThePress)
{
    makeFiles(5);
    // Two columns fit, with 10 pixels left over to the right of the second.
    TJpegGrid &grid = show({ 2 * 86 + 10, 400 });
    grid.SetDirectory(folder());
    QSignalSpy clicks(&grid, &TJpegGrid::OnClick);
    // Half a cell in from the left and 5 pixels into the second row is column 0 of row 1. With two
    // columns that is index 2.
    const QPoint inThird(grid.CellWidth() / 2, grid.CellHeight() + 5);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, inThird);
    EXPECT_EQ(grid.SelIndex(), 2);
    EXPECT_EQ(clicks.count(), 1);
    // x = 2 * 86 + 5 lies in the spare strip, where no cell is, so the click clears the selection.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(2 * 86 + 5, 5));
    EXPECT_EQ(grid.SelIndex(), -1); // right of the last column
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, inThird);
    EXPECT_EQ(grid.SelIndex(), -1); // only the left button selects
}

TEST_F(GridTest, EmptyFileShowsCautionAndSmallPictureIsEnlarged)
{
    // BMP files are let in both by the active filter and by the grid's own options.
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP);
    std::ofstream(m_dir.file("a_empty.jpg")).flush();
    QImage small(40, 20, QImage::Format_RGB888);
    small.fill(QColor(200, 30, 60));
    ASSERT_TRUE(small.save(QString::fromStdString(m_dir.file("b_small.bmp")), "BMP"));
    TJpegGrid &grid = show({ 3 * 86, 300 }, true);
    grid.SetOptions(joJPEG | joBMP);
    grid.SetDirectory(folder());
    ASSERT_EQ(grid.GetFileCount(), 2);
    ASSERT_TRUE(waitForVisibleThumbnails());

    EXPECT_TRUE(grid.CachedThumbnail(0).isNull());
    const QImage square = grid.CachedThumbnail(1);
    // The 40 × 20 picture is enlarged to 80 × 40 and centred in the 80 square. The top band is (80
    // - 40) / 2 = 20 rows, so rows 20 to 59 are red.
    ASSERT_EQ(square.size(), QSize(80, 80));
    EXPECT_EQ(square.pixel(40, 19), grid.GridColor().rgb()); // centred vertically:
    EXPECT_EQ(square.pixel(0, 20), qRgb(200, 30, 60)); // 80 × 40 from row 20
    EXPECT_EQ(square.pixel(79, 59), qRgb(200, 30, 60));
    EXPECT_EQ(square.pixel(40, 60), grid.GridColor().rgb());

    // The painted cells: the caution sign in the empty file's, the picture in the other.
    const QImage shot = grid.viewport()->grab().toImage();
    // Each cell is inset by 2 pixels on every side. The 32-pixel icon is centred across the cell,
    // and down the part below the caption, which is one font height tall.
    const QRect cell0 = grid.CellRect(0).adjusted(2, 2, -2, -2);
    const int caption = grid.fontMetrics().height();
    const QImage caution = gridIcon(GridIcon::Caution).toImage();
    const QPoint iconAt(cell0.left() + (cell0.width() - 32) / 2,
        cell0.top() + caption + (cell0.height() - caption - 32) / 2);
    // The pixel compared is (16, 20) inside the icon, taken from the same place in the icon's own
    // image.
    EXPECT_EQ(shot.pixel(iconAt + QPoint(16, 20)), caution.pixel(16, 20));
    const QRect cell1 = grid.CellRect(1).adjusted(2, 2, -2, -2);
    EXPECT_EQ(shot.pixel(cell1.left() + 10, cell1.top() + caption + 30), qRgb(200, 30, 60));
}

TEST_F(GridTest, MoviesAndSoundsShowTheirKindsPicture)
{
    ActiveFilter = BuildActiveFilter(joJPEG | joMMedia);
    for (const char *name : { "a.avi", "b.wav", "c.mid", "d.mpg" })
        std::ofstream(m_dir.file(name)) << "x";
    TJpegGrid &grid = show({ 4 * 86, 300 });
    grid.SetOptions(joJPEG | joMMedia);
    grid.SetDirectory(folder());
    ASSERT_EQ(grid.GetFileCount(), 4);
    // Movie and sound files get no decode, so nothing is pending even right after the folder is
    // set.
    EXPECT_FALSE(grid.VisibleThumbnailsPending()); // nothing to decode
    const QImage shot = grid.viewport()->grab().toImage();
    const int caption = grid.fontMetrics().height();
    // The kind follows the extension: .avi and .mpg show film, .wav and .mid show music.
    const GridIcon expected[]
        = { GridIcon::Film, GridIcon::Music, GridIcon::Music, GridIcon::Film };
    for (int i = 0; i < 4; ++i) {
        const QRect cell = grid.CellRect(i).adjusted(2, 2, -2, -2);
        const QPoint at(cell.left() + (cell.width() - 32) / 2,
            cell.top() + caption + (cell.height() - caption - 32) / 2);
        const QImage icon = gridIcon(expected[i]).toImage();
        int opaque = 0, same = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Only fully opaque icon pixels are compared, because partly transparent ones
                // blend with the cell's background.
                if (qAlpha(icon.pixel(x, y)) != 255)
                    continue;
                ++opaque;
                same += shot.pixel(at + QPoint(x, y)) == icon.pixel(x, y);
            }
        }
        // Requiring over 100 opaque pixels keeps the check from passing on a nearly empty icon.
        EXPECT_GT(opaque, 100) << i;
        EXPECT_EQ(same, opaque) << i; // the icon is drawn where the cell puts it
    }
}

TEST_F(GridTest, CacheShiftKeepsWhatStaysInTheWindow)
{
    makeFiles(80);
    TJpegGrid &grid = show({ 2 * 86, 2 * 120 });
    grid.SetDirectory(folder());
    ASSERT_EQ(grid.Columns(), 2);
    // A screen is the visible rows plus one partly shown row, times 2 columns. The cache window
    // holds three screens.
    const int screen = (grid.PageRows() + 1) * 2;
    ASSERT_EQ(grid.CacheSize(), 3 * screen);
    const auto ready = [&grid](int from, int to) {
        for (int i = from; i < to; ++i)
            if (grid.CachedThumbnail(i).isNull() || !grid.FileList().GetDisplayed(i))
                return false;
        return true;
    };
    // Down past the window's end: the window starts at the new top row.
    grid.SetTopRow(grid.CacheSize() / 2);
    const int first = grid.CacheFirst();
    ASSERT_EQ(first, grid.CacheSize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready(first, first + grid.CacheSize()); }, 10000));

    // Up by one row: everything but the row that leaves at the bottom is kept at once.
    grid.SetTopRow(grid.TopRow() - 1);
    // One row up shifts the window by that row's 2 cells. The two cells that leave at the bottom
    // lose their displayed flag. The cell just above `first` has entered the window but is not
    // made yet.
    EXPECT_EQ(grid.CacheFirst(), first - 2);
    EXPECT_TRUE(ready(first, first + grid.CacheSize() - 2));
    EXPECT_TRUE(grid.CachedThumbnail(first - 1).isNull());
    EXPECT_FALSE(grid.FileList().GetDisplayed(first + grid.CacheSize() - 1));

    // Down by more than the window: nothing survives.
    grid.SetTopRow(grid.TopRow() + grid.CacheSize());
    // A jump past the whole window leaves no file displayed and no thumbnail kept.
    for (int i = 0; i < grid.GetFileCount(); ++i) {
        EXPECT_FALSE(grid.FileList().GetDisplayed(i)) << i;
        EXPECT_TRUE(grid.CachedThumbnail(i).isNull()) << i;
    }
}

TEST_F(GridTest, NewLayoutKeepsTheThumbnailsAndNewSizeMakesThemAgain)
{
    makeFiles(12);
    std::atomic<int> reads { 0 };
    TJpegGrid &grid = show({ 4 * 86, 400 }, true);
    grid.SetThumbnailSource([&reads](const ThumbnailSourceRequest &r, Pixmap &out) {
        ++reads;
        return flatSource(r, out);
    });
    grid.SetDirectory(folder());
    ASSERT_TRUE(waitForVisibleThumbnails());
    // Each of the 12 files is read once before the layout changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads == 12; }));
    // Losing 86 pixels of width drops one column. The thumbnails are kept, so nothing becomes
    // pending and file 11 stays displayed.
    grid.resize(grid.width() - 86, grid.height()); // three columns: a splitter dragged
    ASSERT_EQ(grid.Columns(), 3);
    EXPECT_FALSE(grid.VisibleThumbnailsPending());
    EXPECT_TRUE(grid.FileList().GetDisplayed(11));
    // A new picture size invalidates every thumbnail at once. At least one row's worth is read
    // again, at 64 pixels wide.
    grid.SetPictSize(64);
    EXPECT_TRUE(grid.VisibleThumbnailsPending());
    ASSERT_TRUE(waitForVisibleThumbnails());
    EXPECT_EQ(grid.CachedThumbnail(0).width(), 64);
    EXPECT_GE(reads, 12 + grid.Columns());
}

TEST_F(GridTest, CacheIsBoundedByBytes)
{
    makeFiles(3);
    // A very large viewport with 256-pixel pictures makes the byte limit bind, not the
    // three-screen rule.
    TJpegGrid &grid = show({ 4000, 3200 });
    grid.SetPictSize(256);
    const int screen = (grid.PageRows() + 1) * grid.Columns();
    // Three screens of 256-pixel thumbnails would take some 120 MB.
    EXPECT_LT(grid.CacheSize(), 3 * screen);
    // Each thumbnail is counted at 256 × 256 pixels of 4 bytes.
    EXPECT_LE(qint64(grid.CacheSize()) * 256 * 256 * 4, TJpegGrid::kCacheBytes);
    EXPECT_GE(grid.CacheSize(), screen); // the visible cells always have their place
    grid.SetPictSize(32);
    // At 32 pixels the byte limit no longer binds, and the window is three screens again.
    EXPECT_EQ(grid.CacheSize(), 3 * (grid.PageRows() + 1) * grid.Columns());
}

// A source whose reads wait until the test lets them go, or until they are cancelled.
struct GatedSource
{
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    // The number of reads blocked right now; the test polls it to know reads have started.
    int waiting = 0;
    // The number of reads that returned without a picture because the request's Cancel flag was
    // set while the gate was shut.
    int cancelled = 0;

    bool read(const ThumbnailSourceRequest &request, Pixmap &out)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        // Waking the waiters makes a changed count or gate state seen without waiting for a
        // timeout.
        changed.notify_all();
        // The wait is timed at 2 ms because Cancel is an atomic flag that does not signal this
        // condition variable. Polling it is how a cancellation is noticed.
        while (!open && !request.Cancel->load())
            changed.wait_for(lock, std::chrono::milliseconds(2));
        --waiting;
        // Leaving the loop with the gate still shut can only mean the read was cancelled.
        if (!open) {
            ++cancelled;
            return false;
        }
        // Folder "old" gives red pictures, any other green.
        const bool old = request.Path.find("/old") != std::string::npos;
        out = test::flatPicture(8, 8, 0, old ? 0 : 255, old ? 255 : 0);
        return true;
    }
};

TEST_F(GridTest, ThumbnailsNeverHoldTheGuiThreadAndLateOnesAreDropped)
{
    mkdir(m_dir.file("old").c_str(), 0755);
    mkdir(m_dir.file("new").c_str(), 0755);
    for (const char *name : { "old/a.jpg", "old/b.jpg", "new/a.jpg", "new/b.jpg" })
        std::ofstream(m_dir.file(name)) << "x";
    GatedSource gate;
    TJpegGrid &grid = show({ 3 * 86, 300 }, true);
    grid.SetThumbnailSource(
        [&gate](const ThumbnailSourceRequest &r, Pixmap &out) { return gate.read(r, out); });
    grid.SetDirectory(folder() + "old/");
    // The grid paints its captions while every read is held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.waiting > 0; }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(grid.VisibleThumbnailsPending());
    EXPECT_FALSE(grid.viewport()->grab().isNull());

    // Another folder: the held reads are cancelled, and whatever the old folder's reads
    // still deliver never lands in the new folder's cells.
    grid.SetDirectory(folder() + "new/");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.cancelled > 0; }, 5000));
    {
        const std::lock_guard<std::mutex> lock(gate.mutex);
        // Opening the gate under its mutex releases any reads still held. Old-folder reads produce
        // old-folder pictures, which the grid must drop.
        gate.open = true;
        gate.changed.notify_all();
    }
    ASSERT_TRUE(waitForVisibleThumbnails());
    // The new folder's cells must show the green picture at the centre (40, 40) of their 80
    // square.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(grid.CachedThumbnail(i).pixel(40, 40), qRgb(0, 255, 0)) << i;
}

TEST_F(GridTest, RealPhotographsAreDecodedAtOneEighth)
{
    Pixmap photo = test::gradientPicture(640, 480);
    ASSERT_EQ(writePlainJpeg(m_dir.file("photo.jpg"), rowsOf(photo), 90), 0);
    // broken.jpg is index 0 and photo.jpg index 1, matching the indices read below.
    std::ofstream(m_dir.file("broken.jpg")) << "not a picture";
    TJpegGrid &grid = show({ 3 * 86, 300 }, true);
    grid.SetDirectory(folder());
    ASSERT_TRUE(waitForVisibleThumbnails());
    EXPECT_TRUE(grid.CachedThumbnail(0).isNull()); // broken: the caution sign
    // 640 × 480 decoded at one eighth is 80 × 60. Centred in the 80 square, it leaves (80 - 60) /
    // 2 = 10 rows above.
    const QImage square = grid.CachedThumbnail(1);
    ASSERT_EQ(square.size(), QSize(80, 80));
    EXPECT_EQ(square.pixel(40, 9), grid.GridColor().rgb()); // 80 × 60, from row 10
    EXPECT_NE(square.pixel(40, 10), grid.GridColor().rgb());
}

TEST_F(GridTest, FailedRenameAndDeletionAreReportedAndChangeNothing)
{
    makeFiles(2);
    std::ofstream(m_dir.file("taken.jpg")) << "x";
    TJpegGrid &grid = show({ 300, 300 });
    grid.SetDirectory(folder());
    QStringList messages;
    // Every message box is answered by this callback, which records its text and answers false.
    const ScopedMessageAnswerer answer([&messages](const MessageRequest &r) {
        messages << r.text;
        return false;
    });
    // The rename fails because taken.jpg already exists, and the name stays as it was.
    EXPECT_FALSE(grid.SetBaseName(0, QStringLiteral("taken")));
    EXPECT_EQ(grid.GetFileName(0), QStringLiteral("f000.jpg"));
    // After the rename the list reads f001.jpg, taken.jpg, z.jpg, so the renamed file sits at
    // index 2.
    EXPECT_TRUE(grid.SetBaseName(0, QStringLiteral("z")));
    EXPECT_EQ(grid.GetFileName(2), QStringLiteral("z.jpg"));

    unlink(m_dir.file("f001.jpg").c_str()); // gone behind the grid's back
    // After the rename, index 0 is f001.jpg, which was just unlinked. Deleting it fails, and count
    // and selection stay as they were.
    grid.SetSelected(0);
    EXPECT_FALSE(grid.DeleteSelected());
    EXPECT_EQ(grid.GetFileCount(), 3);
    EXPECT_EQ(grid.SelIndex(), 0);
    // Both reports are compared word for word, in the order they were raised.
    EXPECT_EQ(messages,
        QStringList({ QStringLiteral("[ f000.jpg ]の名前は変更出来ませんでした"),
            QStringLiteral("[ f001.jpg ]は削除出来ませんでした") }));
}

TEST_F(GridTest, DeletionMovesTheFileToTheTrash)
{
    test::TempDir data;
    // Pointing XDG_DATA_HOME at a temporary folder sends the home trash there.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path()));
    makeFiles(2);
    TJpegGrid &grid = show({ 300, 300 });
    grid.SetDirectory(folder());
    grid.SetSelected(1);
    const bool deleted = grid.DeleteSelected();
    // The variable is unset before any assertion, so a failed check cannot leave it set for later
    // tests.
    qunsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(deleted);
    EXPECT_EQ(grid.GetFileCount(), 1);
    // With one file left, the stepper's range ends at index 0.
    EXPECT_EQ(m_upDown.maximum(), 0);
    EXPECT_NE(access(m_dir.file("f001.jpg").c_str(), F_OK), 0);
    // In the user's trash, or in the trash of the volume the folder is on.
    const bool inHomeTrash = access((data.path() + "/Trash/files/f001.jpg").c_str(), F_OK) == 0;
    const std::string volumeTrash = "/.Trash-" + std::to_string(getuid()) + "/files/f001.jpg";
    EXPECT_TRUE(inHomeTrash || access(("/tmp" + volumeTrash).c_str(), F_OK) == 0);
    // If the file went to the /tmp volume's trash, it is removed so it does not stay behind.
    unlink(("/tmp" + volumeTrash).c_str());
}
