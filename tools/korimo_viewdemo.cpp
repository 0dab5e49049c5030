// korimo-viewdemo: a window with the image view, its navigator and the small controls,
// for looking at them on a real display.
//
//   korimo-viewdemo PICTURE [--zoom N] [--pos X,Y] [--band L,T,R,B] [--ellipse]
//                   [--screenshot FILE.png]
//
// With --screenshot the window is photographed from the screen after its first paint and
// the program ends.
#include "controls/bevel_label.h"
#include "controls/dock_panel.h"
#include "controls/image_scroll.h"
#include "controls/spin_btn.h"
#include "controls/thumbnail.h"
#include "controls/value_spin.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

using namespace korimo;

namespace {

// Parts that are not numbers become 0 and empty parts are dropped, e.g. "10,,20" gives {10, 20}.
QList<int> numbers(const QString &text)
{
    QList<int> out;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.append(part.trimmed().toInt());
    return out;
}

QString zoomCaption(int zoom)
{
    return QString::asprintf("倍率:%5d%% ", zoom);
}

// The navigator panel: the navigator above a row with the zoom read-out and its spin.
TDockPanel *makeNavigatorPanel(QMainWindow &window, TImageScroll *view)
{
    // The panel and its widgets are parented to the window, which owns them.
    auto *panel = new TDockPanel(QStringLiteral("ナビゲーター"), &window);
    auto *body = new QWidget(panel);
    auto *column = new QVBoxLayout(body);
    auto *navigator = new TThumbNail(body);
    navigator->setFixedHeight(200);
    navigator->setMinimumWidth(232);
    column->addWidget(navigator);

    auto *row = new QHBoxLayout;
    auto *label = new TBevelLabel(zoomCaption(view->Zoom()), body);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(100);
    label->SetTextBorder(2);
    auto *zoom = new TValueSpin(body);
    zoom->SetMinValue(10);
    zoom->SetMaxValue(1000);
    zoom->SetValue(view->Zoom());
    auto *spin = new TSpinBtn(body);
    row->addWidget(label, 1);
    row->addWidget(zoom);
    row->addWidget(spin);
    column->addLayout(row);
    column->addStretch(1);
    panel->setWidget(body);

    // Attaches the navigator to the view.
    view->SetThumbNail(navigator);
    QObject::connect(
        view, &TImageScroll::OnZoomChange, label, [label, zoom](TImageScroll *, int z) {
            label->setText(zoomCaption(z));
            zoom->blockSignals(true);
            zoom->SetValue(z);
            zoom->blockSignals(false);
        });
    QObject::connect(zoom, &TValueSpin::OnChange, view,
        [view](TValueSpin *sender) { view->SetZoomSize(sender->Value()); });
    // The arrow buttons step the zoom by 10 percent from its current value.
    QObject::connect(spin, &TSpinBtn::OnUpClick, view,
        [view](TSpinBtn *) { view->SetZoomSize(view->Zoom() + 10); });
    QObject::connect(spin, &TSpinBtn::OnDownClick, view,
        [view](TSpinBtn *) { view->SetZoomSize(view->Zoom() - 10); });
    return panel;
}

void takeScreenshot(QMainWindow &window, const QString &file)
{
    QScreen *screen = window.screen();
    // Grabs the window from the screen; when there is no screen or the grab comes back empty, as
    // it can on offscreen platforms, the widget renders itself instead.
    QPixmap shot = screen ? screen->grabWindow(window.winId()) : QPixmap();
    if (shot.isNull())
        shot = window.grab();
    if (!shot.save(file, "PNG"))
        std::fprintf(stderr, "korimo-viewdemo: cannot write %s\n", qPrintable(file));
    // Ends the event loop, with status 1 only when nothing could be grabbed.
    QApplication::exit(shot.isNull() ? 1 : 0);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korimo-viewdemo"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("picture"), QStringLiteral("JPEG or bitmap"));
    const QCommandLineOption zoomOption(QStringLiteral("zoom"), QStringLiteral("Zoom percent."),
        QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption posOption(
        QStringLiteral("pos"), QStringLiteral("Top-left shown."), QStringLiteral("X,Y"));
    const QCommandLineOption bandOption(QStringLiteral("band"),
        QStringLiteral("Band in picture pixels."), QStringLiteral("L,T,R,B"));
    const QCommandLineOption ellipseOption(
        QStringLiteral("ellipse"), QStringLiteral("Draw the band as an ellipse."));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
        QStringLiteral("Save the window as PNG and quit."), QStringLiteral("FILE"));
    parser.addOptions({ zoomOption, posOption, bandOption, ellipseOption, shotOption });
    parser.process(app);
    // showHelp prints the usage and ends the program with status 2.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("JPEG Korimo view demo"));
    auto *view = new TImageScroll(&window);
    view->SetBound(8, 8);
    view->SetZoomLimit(10000);
    view->SetAutoBand(true);
    window.setCentralWidget(view);
    window.addDockWidget(Qt::RightDockWidgetArea, makeNavigatorPanel(window, view));
    window.resize(1200, 760);

    const QString picture = parser.positionalArguments().first();
    // The picture name is passed in the local file-name encoding; a view that loads but has no
    // surface also counts as failure.
    if (!view->LoadFromFile(QFile::encodeName(picture).toStdString()) || !view->HasSurface()) {
        std::fprintf(stderr, "korimo-viewdemo: cannot show %s\n", qPrintable(picture));
        return 1;
    }
    window.show();
    // --zoom defaults to 100.
    view->SetZoomSize(parser.value(zoomOption).toInt());
    const QList<int> pos = numbers(parser.value(posOption));
    // Position and band are applied only when exactly two or four numbers are given; otherwise
    // they are ignored.
    if (pos.size() == 2) {
        view->SetHPosition(pos[0]);
        view->SetVPosition(pos[1]);
    }
    // The band type is set before the rectangle.
    if (parser.isSet(ellipseOption))
        view->SetBandType(btEllipse);
    const QList<int> band = numbers(parser.value(bandOption));
    if (band.size() == 4)
        view->SetBandRect({ band[0], band[1], band[2], band[3] });

    if (parser.isSet(shotOption)) {
        const QString file = parser.value(shotOption);
        // After the first paint, and a moment for the window manager to settle.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(
            view, &TImageScroll::OnPaint, &window, [&, connection, file] {
                // The connection lives in a shared_ptr so the handler can disconnect itself, which
                // makes the screenshot happen only once.
                QObject::disconnect(*connection);
                // The timer uses the window as its context, so it does not fire if the window is
                // gone.
                QTimer::singleShot(300, &window, [&window, file] { takeScreenshot(window, file); });
            });
    }
    return QApplication::exec();
}
