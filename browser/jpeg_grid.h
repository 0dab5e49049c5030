// TJpegGrid: the files of one folder as a grid of thumbnail cells, each with the file's
// name above its picture scaled into a square of PictSize pixels. The grid lists the
// folder through its own TFileList, keeps the thumbnails of about three screens in a
// cache, and lets the user select a file by mouse, keyboard, scroll bar, wheel or an
// attached stepper. Thumbnails are made by a pool of threads: a cell paints its caption
// and frame at once and its picture as soon as that is ready.
#pragma once

#include "browser/core/file_list.h"
#include "browser/core/thumbnail_workers.h"
#include "jpegio/thumbnail_source.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QScrollBar>

class QKeyEvent;

#include <memory>
#include <vector>

namespace korimo {

// The character a key stands for, as the key-press handlers take it: control letters as
// their control codes (Ctrl+N is 14), Backspace 8, Enter 13, Escape 27; null for none.
QChar keyPressCharacter(const QKeyEvent *event);

class ThumbnailCache;

class TJpegGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum TBorderStyle { bsNone, bsSingle };
    enum TJPEGPerformance { jpBestQuality, jpBestSpeed };

    // Bounds the thumbnails kept, whatever the screen and the thumbnail size.
    static constexpr qint64 kCacheBytes = qint64(96) << 20;

    explicit TJpegGrid(QWidget *parent = nullptr);
    ~TJpegGrid() override;

    // --- properties
    TJpegOptions Options() const { return m_options; }
    void SetOptions(TJpegOptions options);
    std::string GetFilterList() const { return BuildActiveFilter(m_options); }
    int PictSize() const { return m_pictSize; }
    void SetPictSize(int n);
    int GetSortType() const { return m_list.GetSortType(); }
    void SetSortType(int type);
    // Denominator of the JPEG decoding scale: 1, 2, 4 or 8.
    int JPEGScale() const { return m_jpegScale; }
    void SetJPEGScale(int denominator);
    TJPEGPerformance JPEGPerform() const { return m_jpegPerform; }
    void SetJPEGPerform(TJPEGPerformance perform);
    // The stepper that mirrors the selection; forgotten when it is destroyed.
    QScrollBar *UpDown() const { return m_upDown; }
    void SetUpDown(QScrollBar *upDown) { m_upDown = upDown; }
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int n);
    // Where thumbnails come from; the default reads the files themselves.
    void SetThumbnailSource(ThumbnailSource source);
    // The desktop's shared thumbnail cache, read before a file is decoded and written
    // after; none by default.
    void SetThumbnailCache(std::shared_ptr<const ThumbnailCache> cache);

    // --- the folder and its files
    void SetDirectory(const QString &path);
    QString GetDirectory() const;
    bool IsSameDir(const QString &path) const;
    void ReLoadFiles();
    void ReDisplay();
    int GetFileCount() const { return m_list.Count(); }
    QString GetFileName(int index) const;
    QString GetFullPath(int index) const;
    qint64 GetFileSize(int index) const { return m_list.GetFileSize(index); }
    qint64 GetFileDate(int index) const { return m_list.GetFileDate(index); }
    QString GetBaseName(int index) const;
    // Shows "[ name ]の名前は変更出来ませんでした" when the file cannot be renamed.
    bool SetBaseName(int index, const QString &base);
    QString GetSelectFile() const { return GetFullPath(m_selIndex); }
    void SetSelectFile(const QString &path);
    // True when the file was not listed and the folder was read again.
    bool UpdateFile(const QString &path);
    // Moves the selected file to the desktop trash; false (with a message, the file kept
    // in the list) when that fails.
    bool DeleteSelected();
    const TFileList &FileList() const { return m_list; }

    // --- selection
    void SetSelected(int index);
    int SelIndex() const { return m_selIndex; }
    int NextSelected();
    int PrevSelected();
    int FileIndexOnMouse() const;
    QString FileNameOnMouse() const { return GetFullPath(FileIndexOnMouse()); }
    QPoint GetSelOrigin() const;

    // --- layout and cache
    void ReCalcColumn();
    void SetTopRow(int r);
    void InvalidateCell(int index);
    QRect CellRect(int index) const;
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    int Columns() const { return m_columns; }
    int RowCount() const { return m_rowCount; }
    int TopRow() const { return m_topRow; }
    int PageRows() const;
    int CacheFirst() const { return m_cacheFirst; }
    int CacheSize() const { return m_cacheSize; }
    bool HasFocus() const { return m_hasFocus; }
    // The thumbnail held for a file (null when none is ready).
    QImage CachedThumbnail(int index) const;
    // True while thumbnails of visible cells are still being made.
    bool VisibleThumbnailsPending() const;
    // The grid's colour, on which thumbnails are composed.
    QColor GridColor() const;

signals:
    void OnSelectCell(korimo::TJpegGrid *Sender, int CellIndex);
    void OnClick(korimo::TJpegGrid *Sender);
    void OnDblClick(korimo::TJpegGrid *Sender);
    // Every key that stands for a character (keyPressCharacter).
    void OnKeyPress(korimo::TJpegGrid *Sender, QChar Key);
    // Every visible cell shows what it will show (for measurements and tests).
    void VisibleThumbnailsReady(korimo::TJpegGrid *Sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct CacheSlot
    {
        enum State { Empty, Ready, Failed } state = Empty;
        QImage image;
    };

    void DrawCell(QPainter &painter, int index, QRect rect);
    void MoveInsert(int n);
    void MoveDelete(int n);
    void InvalidImage(int first, int last);
    CacheSlot *slotOf(int index);
    const CacheSlot *slotOf(int index) const;
    void resetCache();
    void scrollBarAction(int action);
    void syncScrollBar();

    // Thumbnails (jpeg_grid_thumbnails.cpp).
    void startWorkers();
    void scheduleThumbnails();
    void requestSchedule();
    void thumbnailArrived(quint64 generation, int index, const QImage &image, bool ok);
    bool needsThumbnail(int index) const;
    void newGeneration();
    // Every thumbnail is made again (they no longer show what they should).
    void remakeThumbnails();
    void checkVisibleReady();

    TFileList m_list;
    TJpegOptions m_options = joJPEG;
    int m_pictSize = 80;
    int m_jpegScale = 8;
    TJPEGPerformance m_jpegPerform = jpBestSpeed;
    QPointer<QScrollBar> m_upDown;
    TBorderStyle m_borderStyle = bsSingle;
    int m_borderWidth = 0;

    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_columns = -1;
    int m_rowCount = 0;
    int m_topRow = -1;
    int m_selIndex = -1;
    bool m_hasFocus = false;
    Qt::MouseButton m_downButton = Qt::NoButton;
    QPoint m_downPoint;
    bool m_settingScroll = false;

    std::vector<CacheSlot> m_cache;
    int m_cacheFirst = 0;
    int m_cacheSize = 0;

    quint64 m_generation = 1;
    bool m_schedulePending = false;
    bool m_visibleReported = false;
    ThumbnailSource m_source;
    std::shared_ptr<const ThumbnailCache> m_thumbnailCache;
    std::unique_ptr<ThumbnailWorkers> m_workers;
};

} // namespace korimo
