// TMainForm: the slideshow command. The show runs over the folder of the grid; Enter on a
// slide ends it and opens that picture in the view.
#include "app/main_form.h"

#include "browser/jpeg_grid.h"

#include "controls/image_scroll.h"
#include "platform/media_player.h"
#include "platform/music_player.h"
#include "slideshow/slide_show.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTimer>

namespace korimo {

void TMainForm::createSlideShow()
{
    SlideShow1 = new TSlideShow(this);
    SlideShow1->SortType = fsName;
    SlideShow1->ShowFileName = true;
    SlideShow1->ShowTime = 500;
    SlideShow1->ShowManual = false;
    SlideShow1->ShowStyle = dsWindow;
    SlideShow1->BGMEnabled = false;
    SlideShow1->Loop = false;
    SlideShow1->StrechType = stNone;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    SlideShow1->Font = font;
    SlideShow1->FontColor = Qt::white;
    MusicPlayer1 = new MusicPlayer(this);
    MusicPlayer1->setObjectName(QStringLiteral("MusicPlayer1"));
    SlideShow1->SetPlayer(MusicPlayer1);
    M_Slideshow->setEnabled(true);
    connect(M_Slideshow, &QAction::triggered, this, &TMainForm::M_SlideshowClick);
}

QString TMainForm::slideshowFolder() const
{
    return ImageGrid1->GetDirectory();
}

void TMainForm::M_SlideshowClick()
{
    if (SlideShow1->running())
        return;
    // A movie or sound in the view pauses while the show has the screen (and its music).
    if (mediaOpen() && MediaPlayer1->isPlaying()) {
        MediaPlayer1->stop();
        MovieTimer->stop();
    }
    SlideShow1->Directory = slideshowFolder();
    SlideShow1->Execute();
    if (SlideShow1->RunStatus() != rsAttention || SlideShow1->CurrentFile.isEmpty())
        return;
    // The picture in the view may hold edits: leaving it asks first, as any other way of
    // opening another file does.
    LeaveImage();
    LoadFile(SlideShow1->CurrentFile);
    ImageGrid1->SetSelectFile(SlideShow1->CurrentFile);
}

} // namespace korimo
