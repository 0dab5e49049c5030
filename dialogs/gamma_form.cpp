/*
 * Builds the gamma dialog and draws its transfer curve. The track bar's position is a hundredfold
 * gamma (10..500); TrackBar1Change turns it into m_table with MakeGammaTable, emits OnPreview and
 * repaints TGammaCurve, which holds a reference to m_table and so always draws the latest table.
 * The up-down only moves m_upDownPosition and then the track bar, so every change goes through
 * TrackBar1Change. showEvent centres the dialog and re-sends the preview each time it opens.
 */
#include "dialogs/gamma_form.h"

#include "controls/spin_btn.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>

namespace korimo {

namespace {

// Fixed client size; the track bar's width and the maximum label's place are taken from this
// width.
constexpr int kClientWidth = 239;
constexpr int kClientHeight = 180;

} // namespace

TGammaCurve::TGammaCurve(const GammaTable &table, QWidget *parent)
    : QWidget(parent)
    , m_table(table)
{
}

void TGammaCurve::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintGammaCurve(painter, size(), m_table);
}

void PaintGammaCurve(QPainter &painter, const QSize &size, const GammaTable &table)
{
    const int w = size.width();
    const int h = size.height();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 0, w, h, Qt::black);
    // The grid is drawn every 16 pixels up to 240 whatever the box size; the clip keeps those
    // lines inside the box.
    painter.setClipRect(0, 0, w, h);
    painter.setPen(QColor(192, 192, 192));
    for (int off = 0; off <= 240; off += 16) {
        painter.drawLine(off + 2, 2, off + 2, h - 2);
        painter.drawLine(2, h - off - 2, w - 2, h - off - 2);
    }
    painter.setPen(Qt::white);
    QPoint from(2, h - 2);
    // The curve starts at the bottom-left corner and joins 255 segments, one per entry from 1 up,
    // inside a 2-pixel border: in a 132-pixel box an entry of 128 at i = 128 lands at x =
    // 128*128/256+2 = 66, y = 132-128*128/256-2 = 66.
    for (int i = 1; i < 256; ++i) {
        const QPoint to(i * (w - 4) / 256 + 2, h - table[size_t(i)] * (h - 4) / 256 - 2);
        painter.drawLine(from, to);
        from = to;
    }
}

// m_table is set before PaintBox1 is built, since the curve keeps a reference to it.
TGammaForm::TGammaForm(QWidget *parent)
    : QDialog(parent)
    , m_table(MakeGammaTable(1.0))
{
    setObjectName(QStringLiteral("GammaForm"));
    setWindowTitle(QStringLiteral("ガンマ補正"));
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    PaintBox1 = new TGammaCurve(m_table, this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setAccessibleName(QStringLiteral("ガンマ曲線"));
    PaintBox1->setGeometry(6, 6, 132, 132);

    BitBtn1 = new QPushButton(
        style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(148, 6, 85, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    BitBtn2 = new QPushButton(
        style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("中止"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(148, 36, 85, 25);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(148, 84, 62, 25);
    UpDown1 = new TSpinBtn(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setToolTip(QStringLiteral("微調整"));
    UpDown1->setAccessibleName(UpDown1->toolTip());
    UpDown1->setGeometry(212, 84, 20, 25);
    // The lambdas read TrackBar1, created below; they run only on clicks, after construction. Each
    // step of 1 is 0.01 of gamma, clamped to the track bar's range.
    connect(UpDown1, &TSpinBtn::OnUpClick, this, [this] {
        m_upDownPosition = std::min(m_upDownPosition + 1, TrackBar1->maximum());
        UpDown1Click();
    });
    connect(UpDown1, &TSpinBtn::OnDownClick, this, [this] {
        m_upDownPosition = std::max(m_upDownPosition - 1, TrackBar1->minimum());
        UpDown1Click();
    });

    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setAccessibleName(QStringLiteral("ガンマ値"));
    TrackBar1->setRange(kMinPosition, kMaxPosition);
    TrackBar1->setValue(100);
    TrackBar1->setPageStep(20);
    TrackBar1->setTickInterval(20);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setGeometry(2, 140, kClientWidth - 4, 24);
    // Connected after setValue(100), so neither the range clamp nor the starting value emits a
    // preview during construction.
    connect(TrackBar1, &QSlider::valueChanged, this, &TGammaForm::TrackBar1Change);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(6, 164, 40, 14);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setGeometry(kClientWidth - 46, 164, 40, 14);
    FormCreate();
}

QString TGammaForm::positionText(int position)
{
    // Two zero-padded digits after the point: 10 reads "0.10", 255 reads "2.55".
    return QString::asprintf("%d.%2.2d", position / 100, position % 100);
}

void TGammaForm::FormCreate()
{
    // Syncs the up-down and the three labels with the track bar's starting value and range,
    // "0.10", "5.00" and "1.00".
    m_upDownPosition = TrackBar1->value();
    Label2->setText(positionText(TrackBar1->minimum()));
    Label3->setText(positionText(TrackBar1->maximum()));
    Label1->setText(positionText(TrackBar1->value()));
}

void TGammaForm::TrackBar1Change()
{
    const int p = TrackBar1->value();
    m_upDownPosition = p;
    Label1->setText(positionText(p));
    // Position 250 gives gamma 2.5.
    m_table = MakeGammaTable(p / 100.0);
    emit OnPreview(m_table);
    PaintBox1->update();
}

void TGammaForm::UpDown1Click()
{
    // At the same position the track bar stays silent; the preview is already shown.
    TrackBar1->setValue(m_upDownPosition);
}

void TGammaForm::showEvent(QShowEvent *event)
{
    // Centred on the screen every time, before the window manager places it.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
            area.top() + (area.height() - frameGeometry().height()) / 2);
    }
    QDialog::showEvent(event);
    // Called directly because setValue with an unchanged position emits no valueChanged; this
    // re-sends the preview for the value the dialog reopens with.
    TrackBar1Change();
}

} // namespace korimo
