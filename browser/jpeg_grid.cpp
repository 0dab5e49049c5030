// TJpegGrid: the folder, the selection, the layout of the cells and the cache window.
#include "browser/jpeg_grid.h"

#include "platform/file_trash.h"
#include "platform/message_boxes.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>

#include <algorithm>

namespace korimo {

namespace {

std::string nativeName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString displayName(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The folder part of a path, ending in "/".
QString folderOf(const QString &path)
{
    // A path with no slash gives an empty string; "/a/b.jpg" gives "/a/".
    const int slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace

TJpegGrid::TJpegGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("TJpegGrid"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setFocusProxy(this);
    SetBorderStyle(bsSingle);
    m_list.SetFileRemover(moveFileToTrash);
    m_source = readThumbnailSource;
    resize(160, 320);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &TJpegGrid::scrollBarAction);
    // m_settingScroll marks changes the grid makes itself, so only the user's scrolling moves the
    // top row from here.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_settingScroll)
            SetTopRow(value);
    });
    ReCalcColumn();
}

TJpegGrid::~TJpegGrid()
{
    // The threads go first: none may post a result to a grid that is being destroyed.
    m_workers.reset();
}

// --- properties

void TJpegGrid::SetOptions(TJpegOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    // ActiveFilter is recomputed from the new options before the files are read again.
    ActiveFilter = GetFilterList();
    ReLoadFiles();
}

void TJpegGrid::SetPictSize(int n)
{
    if (n == m_pictSize || n <= 0)
        return;
    m_pictSize = n;
    // The cache is emptied first, because ReCalcColumn keeps any filled slot and a thumbnail of
    // the old size must not survive.
    resetCache();
    newGeneration();
    ReCalcColumn();
}

void TJpegGrid::SetSortType(int type)
{
    // A new order moves files to new indices, so the selection and its tags are dropped first.
    SetSelected(-1);
    m_list.ClearTag(TFileList::kTagSelected);
    m_list.SetSortType(type);
    remakeThumbnails();
}

void TJpegGrid::SetJPEGScale(int denominator)
{
    // Only 1, 2, 4 and 8 are accepted; any other denominator is ignored.
    if (denominator == m_jpegScale
        || (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8))
        return;
    m_jpegScale = denominator;
    remakeThumbnails();
}

void TJpegGrid::SetJPEGPerform(TJPEGPerformance perform)
{
    if (perform == m_jpegPerform)
        return;
    m_jpegPerform = perform;
    remakeThumbnails();
}

void TJpegGrid::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    setFrameStyle(style == bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

void TJpegGrid::SetBorderWidth(int n)
{
    if (n < 0 || n == m_borderWidth)
        return;
    m_borderWidth = n;
    ReCalcColumn();
}

void TJpegGrid::SetThumbnailSource(ThumbnailSource source)
{
    // As in the destructor, the workers are reset before what they read from changes.
    m_workers.reset();
    m_source = std::move(source);
    remakeThumbnails();
}

void TJpegGrid::SetThumbnailCache(std::shared_ptr<const ThumbnailCache> cache)
{
    m_workers.reset();
    m_thumbnailCache = std::move(cache);
    remakeThumbnails();
}

// --- the folder and its files

void TJpegGrid::SetDirectory(const QString &path)
{
    if (IsSameDir(path))
        return;
    m_list.SetDirectory(nativeName(path));
    ReDisplay();
}

QString TJpegGrid::GetDirectory() const
{
    return displayName(m_list.Directory());
}

bool TJpegGrid::IsSameDir(const QString &path) const
{
    return nativeName(path) == m_list.Directory();
}

void TJpegGrid::ReLoadFiles()
{
    m_list.Refresh();
    ReDisplay();
}

void TJpegGrid::ReDisplay()
{
    resetCache();
    newGeneration();
    // With columns and top row at -1, ReCalcColumn starts at the first row, and SetTopRow cannot
    // mistake the new top for the current one and return early.
    m_columns = -1;
    m_topRow = -1;
    ReCalcColumn();
    SetSelected(-1);
    if (m_upDown) {
        // The stepper's range starts at -1, the value for nothing selected.
        m_upDown->setRange(-1, GetFileCount() - 1);
        m_upDown->setValue(m_selIndex);
        m_upDown->setEnabled(true);
    }
}

QString TJpegGrid::GetFileName(int index) const
{
    return displayName(m_list.GetFileName(index));
}

QString TJpegGrid::GetFullPath(int index) const
{
    return displayName(m_list.GetFullPath(index));
}

QString TJpegGrid::GetBaseName(int index) const
{
    return displayName(m_list.GetBaseName(index));
}

bool TJpegGrid::SetBaseName(int index, const QString &base)
{
    const QString old = GetFileName(index);
    if (!m_list.SetBaseName(index, nativeName(base))) {
        showMessage(
            this, QStringLiteral("[ ") + old + QStringLiteral(" ]の名前は変更出来ませんでした"));
        return false;
    }
    SetSelected(-1);
    m_list.ClearTag(TFileList::kTagSelected);
    remakeThumbnails();
    return true;
}

void TJpegGrid::SetSelectFile(const QString &path)
{
    if (!IsSameDir(folderOf(path)))
        return;
    SetSelected(m_list.IndexOf(nativeName(QFileInfo(path).fileName())));
}

bool TJpegGrid::UpdateFile(const QString &path)
{
    if (!IsSameDir(folderOf(path)))
        return false;
    const int index = m_list.IndexOf(nativeName(QFileInfo(path).fileName()));
    // A file not in the list, or matched under another name, calls for a full reload, and true
    // tells the caller it happened. Otherwise only this file's slot and cell are redone and false
    // is returned.
    if (index < 0 || m_list.GetFileName(index) != nativeName(QFileInfo(path).fileName())) {
        ReLoadFiles();
        return true;
    }
    m_list.UpdateFile(index);
    // A thumbnail being made now shows the file as it was.
    newGeneration();
    if (CacheSlot *slot = slotOf(index))
        *slot = CacheSlot();
    InvalidateCell(index);
    requestSchedule();
    return false;
}

bool TJpegGrid::DeleteSelected()
{
    const int index = m_selIndex;
    if (index < 0)
        return false;
    const QString name = GetFileName(index);
    // The selection is dropped before the file goes and is given back if the deletion fails.
    SetSelected(-1);
    if (!m_list.DeleteFile(index)) {
        showMessage(this, QStringLiteral("[ ") + name + QStringLiteral(" ]は削除出来ませんでした"));
        SetSelected(index);
        return false;
    }
    // Indices after the deleted file move down by one, so every slot is emptied and the layout is
    // recomputed.
    resetCache();
    newGeneration();
    if (m_upDown)
        m_upDown->setMaximum(GetFileCount() - 1);
    ReCalcColumn();
    return true;
}

// --- selection

void TJpegGrid::SetSelected(int index)
{
    if (index == m_selIndex)
        return;
    // The old cell loses its mark and is repainted before the new index is checked; an index
    // outside the list leaves nothing selected.
    m_list.SetSelected(m_selIndex, false);
    InvalidateCell(m_selIndex);
    if (index < 0 || index >= GetFileCount()) {
        m_selIndex = -1;
    } else {
        if (m_upDown)
            m_upDown->setMinimum(0);
        m_selIndex = index;
        m_list.SetSelected(index, true);
        // A row above the top scrolls to become the top, and a row past the last whole row scrolls
        // it into view. With 4 columns, top row 0 and 3 page rows, index 17 lies in row 4, so the
        // top becomes 1; row 3, the partly shown one, does not scroll.
        const int row = index / m_columns;
        if (row < m_topRow)
            SetTopRow(row);
        else if (row > m_topRow + PageRows())
            SetTopRow(row - PageRows());
        else
            InvalidateCell(index);
    }
    if (m_upDown) {
        // With nothing selected the stepper may stand before the first file, so that
        // the next step selects that file.
        if (m_selIndex < m_upDown->minimum())
            m_upDown->setMinimum(m_selIndex);
        m_upDown->setValue(m_selIndex);
    }
    emit OnSelectCell(this, m_selIndex);
}

int TJpegGrid::NextSelected()
{
    SetSelected(m_selIndex + 1);
    return m_selIndex;
}

int TJpegGrid::PrevSelected()
{
    SetSelected(m_selIndex - 1);
    return m_selIndex;
}

QPoint TJpegGrid::GetSelOrigin() const
{
    if (m_selIndex < 0)
        return viewport()->mapToGlobal(QPoint(0, 0));
    // Global screen coordinates of the selected cell's corner, or of the grid's corner when
    // nothing is selected.
    return viewport()->mapToGlobal(CellRect(m_selIndex).topLeft());
}

// --- layout and cache

int TJpegGrid::PageRows() const
{
    return m_cellHeight > 0 ? viewport()->height() / m_cellHeight : 0;
}

void TJpegGrid::ReCalcColumn()
{
    // With picture size 96 and border 2, a cell is 2 × 2 + 96 + 6 = 106 pixels wide; the height
    // adds one line of text.
    m_cellWidth = 2 * m_borderWidth + m_pictSize + 6;
    m_cellHeight = fontMetrics().height() + m_pictSize + 2 * m_borderWidth + 6;
    // A new layout shows the same thumbnails: those that stay in the window are kept
    // rather than made again (a change of the list or of the thumbnails themselves
    // empties the cache before this).
    std::vector<std::pair<int, CacheSlot>> kept;
    for (int k = 0; k < m_cacheSize; ++k) {
        if (m_cache[size_t(k)].state != CacheSlot::Empty)
            kept.emplace_back(m_cacheFirst + k, std::move(m_cache[size_t(k)]));
    }
    // The old window's marks are cleared here, while the slots saved above keep their file indices
    // for the new window.
    InvalidImage(m_cacheFirst, m_cacheFirst + m_cacheSize - 1);
    const int firstVisible = m_topRow < 0 ? 0 : m_topRow * m_columns;
    m_columns = std::max(1, viewport()->width() / m_cellWidth);
    m_rowCount = (GetFileCount() + m_columns - 1) / m_columns;
    // The window restarts at the row that holds the first cell shown before: top row 5 of 4
    // columns is cell 20, which with 6 columns lies in row 3, so the window starts at cell 18.
    const int top = firstVisible / m_columns;
    m_cacheFirst = m_columns * top;

    // About three screens, but never more bytes than the budget and never less than the
    // one screen painted: a visible cell always has its place in the cache.
    const qint64 screen = qint64(PageRows() + 1) * m_columns;
    const qint64 thumbBytes = qint64(m_pictSize) * m_pictSize * 4;
    // With 3 page rows of 4 columns, a screen is 16 cells and three screens are 48; at size 96 a
    // thumbnail takes 96 × 96 × 4 = 36864 bytes, which caps the slot count by the byte budget.
    qint64 size = std::min<qint64>(screen * 3, 2147483647 / m_pictSize);
    size = std::min(size, kCacheBytes / thumbBytes);
    m_cacheSize = int(std::max(size, screen));
    m_cache.assign(size_t(m_cacheSize), CacheSlot());
    for (auto &[index, slot] : kept) {
        // A saved slot comes back only if its index is still below the file count and the new
        // window covers it; only a finished thumbnail is marked displayed again.
        if (CacheSlot *into = index < GetFileCount() ? slotOf(index) : nullptr) {
            m_list.SetDisplayed(index, slot.state == CacheSlot::Ready);
            *into = std::move(slot);
        }
    }

    syncScrollBar();
    SetTopRow(top);
    viewport()->update();
    requestSchedule();
}

void TJpegGrid::syncScrollBar()
{
    m_settingScroll = true;
    // The scroll bar counts rows: its value is the top row, and one page is the whole rows shown.
    verticalScrollBar()->setRange(0, std::max(0, m_rowCount - 1));
    verticalScrollBar()->setPageStep(std::max(1, PageRows()));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setValue(std::max(0, m_topRow));
    m_settingScroll = false;
}

void TJpegGrid::SetTopRow(int r)
{
    // The row is clamped to the rows there are; with no files the row count is 0 and the top row
    // becomes -1.
    r = std::min(std::max(r, 0), m_rowCount - 1);
    if (r == m_topRow)
        return;
    m_topRow = r;
    if (r >= 0) {
        const int first = r * m_columns;
        const int visible = (PageRows() + 1) * m_columns;
        // When the shown rows leave the cache window, the window shifts to start at the new top
        // row; while they stay inside it, nothing moves.
        if (first < m_cacheFirst)
            MoveInsert(m_cacheFirst - first);
        else if (first + visible > m_cacheFirst + m_cacheSize)
            MoveDelete(first - m_cacheFirst);
    }
    m_settingScroll = true;
    verticalScrollBar()->setValue(std::max(0, r));
    m_settingScroll = false;
    viewport()->update();
    requestSchedule();
}

void TJpegGrid::MoveDelete(int n)
{
    if (n < m_cacheSize) {
        // Slots still inside the window rotate to the front, and the n freed at the end are
        // emptied; files that drop off the front lose their displayed mark. A shift of n or more
        // clears every slot.
        std::rotate(m_cache.begin(), m_cache.begin() + n, m_cache.end());
        std::fill(m_cache.end() - n, m_cache.end(), CacheSlot());
    } else {
        std::fill(m_cache.begin(), m_cache.end(), CacheSlot());
    }
    InvalidImage(m_cacheFirst, m_cacheFirst + n - 1);
    m_cacheFirst += n;
}

void TJpegGrid::MoveInsert(int n)
{
    if (n < m_cacheSize) {
        // The mirror of MoveDelete: slots rotate toward the end, those that fall off lose their
        // marks, and the n new slots at the front are empty.
        std::rotate(m_cache.begin(), m_cache.end() - n, m_cache.end());
        std::fill(m_cache.begin(), m_cache.begin() + n, CacheSlot());
    } else {
        std::fill(m_cache.begin(), m_cache.end(), CacheSlot());
    }
    InvalidImage(m_cacheFirst + m_cacheSize - n, m_cacheFirst + m_cacheSize - 1);
    const int old = m_cacheFirst;
    m_cacheFirst -= n;
    InvalidImage(m_cacheFirst, old - 1);
}

void TJpegGrid::InvalidImage(int first, int last)
{
    // The range is clamped to files that exist; when first is past last, nothing is done.
    last = std::min(last, GetFileCount() - 1);
    for (int i = std::max(first, 0); i <= last; ++i)
        m_list.SetDisplayed(i, false);
}

void TJpegGrid::resetCache()
{
    m_list.ClearTag(TFileList::kTagDisplayed);
    // The window keeps its place and size; only its contents and the displayed marks go.
    std::fill(m_cache.begin(), m_cache.end(), CacheSlot());
}

TJpegGrid::CacheSlot *TJpegGrid::slotOf(int index)
{
    const int k = index - m_cacheFirst;
    return index >= 0 && k >= 0 && k < m_cacheSize ? &m_cache[size_t(k)] : nullptr;
}

const TJpegGrid::CacheSlot *TJpegGrid::slotOf(int index) const
{
    const int k = index - m_cacheFirst;
    return index >= 0 && k >= 0 && k < m_cacheSize ? &m_cache[size_t(k)] : nullptr;
}

QImage TJpegGrid::CachedThumbnail(int index) const
{
    const CacheSlot *slot = slotOf(index);
    return slot && slot->state == CacheSlot::Ready ? slot->image : QImage();
}

QRect TJpegGrid::CellRect(int index) const
{
    if (m_columns <= 0 || index < 0)
        return {};
    // Rows are counted from the top row, so a cell above it gets a negative y; the rectangle is
    // one pixel smaller than the cell pitch in each direction.
    return QRect((index % m_columns) * m_cellWidth, (index / m_columns - m_topRow) * m_cellHeight,
        m_cellWidth - 1, m_cellHeight - 1);
}

void TJpegGrid::InvalidateCell(int index)
{
    // Cells above the top row are not drawn, so nothing is repainted for them.
    if (index < 0 || m_columns <= 0 || index / m_columns < m_topRow)
        return;
    viewport()->update(CellRect(index));
}

} // namespace korimo
