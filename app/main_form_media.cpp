// TMainForm: movies and sounds in the picture view, with their length and position in the
// status bar.
#include "app/main_form.h"

#include "app/status_panel_bar.h"
#include "app/status_texts.h"
#include "controls/image_scroll.h"
#include "jpegio/text_codec.h"
#include "platform/media_player.h"
#include "slideshow/core/midi_title.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

namespace korimo {

// False also before any media was opened, because the player is made only on the first openMedia.
bool TMainForm::mediaOpen() const
{
    return MediaPlayer1 && MediaPlayer1->isOpen();
}

bool TMainForm::openMedia(const QString &path, TFileExtType type)
{
    // The player is made once and reused. Its size handler writes panel 4 only for a movie,
    // because for a MIDI file that panel holds the title.
    if (!MediaPlayer1) {
        MediaPlayer1 = new MediaPlayer(this);
        connect(MediaPlayer1, &MediaPlayer::movieSizeChanged, this, [this](QSize size) {
            MovieWidth = size.width();
            MovieHeight = size.height();
            if (JpegBox->MediaType() == ftMOVIE)
                StatusBar1->setPanelText(4, sizeText(MovieWidth, MovieHeight));
            JpegBoxResize();
        });
    }
    MediaPlayer1->close();
    // On failure the function returns before the document, undo steps or status texts are touched,
    // so the picture that was shown stays as it was.
    if (!MediaPlayer1->open(path, JpegBox->viewport()))
        return false;
    // Whole seconds, rounded down: a 95 500 ms sound gives a progress range of 0 to 95.
    const qint64 seconds = MediaPlayer1->lengthMs() / 1000;
    ProgressBar1->setMaximum(int(seconds));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const QSize movie = type == ftMOVIE ? MediaPlayer1->movieSize() : QSize();
    // A sound, or a movie whose size isn't known yet, gives 0×0: QSize() has negative sides, and
    // they become 0 here.
    MovieWidth = movie.width() > 0 ? movie.width() : 0;
    MovieHeight = movie.height() > 0 ? movie.height() : 0;
    JpegBox->ClearImage(false);
    JpegBoxResize();
    MediaPlayer1->play();
    MovieTimer->start();

    // Playing replaces the edited picture: its document, undo steps, pixels and codes are dropped,
    // and Modified is cleared with them.
    Modified = false;
    ClearUndo();
    CodeList->clear();
    CodeList->hide();
    Document.reset();
    BasePixels = Pixmap();

    const auto midi = ReadMidiTitle(QFile::encodeName(path).toStdString());
    if (midi) {
        const QString title = QString::fromStdString(fileTextToUtf8(midi->title()));
        StatusBar1->setPanelAlignment(4, Qt::AlignLeft);
        StatusBar1->setPanelText(4, title);
        JPEGComment->setText(title);
    } else {
        StatusBar1->setPanelAlignment(4, Qt::AlignHCenter);
        StatusBar1->setPanelText(4, sizeText(MovieWidth, MovieHeight));
    }
    StatusBar1->setPanelText(5, mediaLengthText(seconds));
    StatusBar1->setPanelText(6, QString());
    return true;
}

void TMainForm::closeMedia()
{
    if (MediaPlayer1)
        MediaPlayer1->close();
    MovieTimer->stop();
    ProgressBar1->hide();
}

void TMainForm::MovieTimerTimer()
{
    if (!mediaOpen()) {
        MovieTimer->stop();
        return;
    }
    const qint64 position = MediaPlayer1->positionMs();
    ProgressBar1->setValue(int(position / 1000));
    StatusBar1->setPanelText(6, mediaPositionText(ProgressBar1->value()));
    // The timer stops itself at the end, so the last position stays in panel 6.
    if (position >= MediaPlayer1->lengthMs())
        MovieTimer->stop();
}

void TMainForm::N_MMStopClick()
{
    // The player is closed, not paused, so mediaOpen turns false and a later click on the view
    // does nothing.
    MovieTimer->stop();
    if (MediaPlayer1)
        MediaPlayer1->close();
    ProgressBar1->setValue(0);
    StatusBar1->setPanelText(6, QString());
}

void TMainForm::JpegBoxClick()
{
    if (!mediaOpen())
        return;
    // A click on the view toggles playing, and the timer runs only while the media plays.
    if (MediaPlayer1->isPlaying()) {
        MediaPlayer1->stop();
        MovieTimer->stop();
    } else {
        MediaPlayer1->play();
        MovieTimer->start();
    }
}

void TMainForm::JpegBoxResize()
{
    if (!mediaOpen())
        return;
    // The movie's place comes from its size, the viewport's size and the view's zoom, so it is
    // worked out again whenever one of them changes.
    MediaPlayer1->setDisplayRect(moviePlacement(QSize(MovieWidth, MovieHeight),
                                                JpegBox->viewport()->size(), JpegBox->Zoom()));
}

} // namespace korimo
