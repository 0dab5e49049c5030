#include "dialogs/about_dialog.h"

#include "controls/bevel_label.h"
#include "platform/app_info.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace korimo {

namespace {

// A key's position is the Strings slot that GetFileVersion fills with its value.
const char *const kResourceKeys[kVersionStringCount] = {
    "CompanyName",
    "FileDescription",
    "FileVersion",
    "InternalName",
    "LegalCopyright",
    "LegalTradeMarks",
    "OriginalFilename",
    "ProductName",
    "ProductVersion",
    "Comments",
};

QLabel *centredLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TAboutForm::TAboutForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    // The custom hints leave a title and a close button only.
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAccessibleName(QStringLiteral("プログラムのアイコン"));
    ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    ProgramIcon->setFixedSize(52, 52);
    ProgramIcon->setAlignment(Qt::AlignCenter);

    ProductName = new QLabel(panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont bold = ProductName->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    ProductName->setFont(bold);
    Version = centredLabel(panel, "Version");
    FixedLine = centredLabel(panel, "FixedLine");
    FixedLine->setText(QStringLiteral("フリーソフトウェア"));
    Comments = new TBevelLabel(panel);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->SetBevelOuter(bvLowered);
    Comments->SetBevelInner(bvNone);
    Comments->SetTextBorder(4);
    Comments->setWordWrap(true);
    // The label paints its bevel and text border itself; as margins they also count when
    // the wrapped text's height is worked out.
    Comments->setContentsMargins(6, 6, 6, 6);
    Comments->setMinimumWidth(260);
    Copyright = centredLabel(panel, "Copyright");

    auto *top = new QHBoxLayout;
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addWidget(ProductName, 1);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(top);
    panelLayout->addWidget(Version);
    panelLayout->addWidget(FixedLine);
    panelLayout->addWidget(Comments);
    panelLayout->addSpacing(6);
    panelLayout->addWidget(Copyright);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutDialog::GetFileVersion(const VersionResource &resource)
{
    for (int i = 0; i < kVersionStringCount; ++i) {
        // Strings already set are kept; only empty slots come from the resource.
        if (!Strings[size_t(i)].isEmpty())
            continue;
        const auto found = resource.find(QString::fromLatin1(kResourceKeys[i]));
        if (found != resource.end())
            Strings[size_t(i)] = found->second;
    }
    // A label breaks its lines at a line feed alone.
    Comments().replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QString TAboutDialog::VersionText(const QString &productName, const QString &fileVersion)
{
    QString text = productName + QStringLiteral("\nVersion. ") + fileVersion + u')';
    const qsizetype dot = text.lastIndexOf(u'.');
    text[dot] = u' ';
    text.insert(dot, QStringLiteral(" (Build"));
    return text;
}

QPoint TAboutDialog::FormPosition(
    TScreenPosition position, const QSize &formSize, const QRect &screen, const QRect &owner)
{
    const int w = formSize.width();
    const int h = formSize.height();
    int x;
    switch (position) {
    case spFormCenter:
        // spFormCenter centres on the owner's frame; the other cases use the screen.
        x = owner.left() + (owner.width() - w) / 2;
        break;
    case spTopLeft:
    case spBottomLeft:
        x = screen.left();
        break;
    case spTopRight:
    case spBottomRight:
        // Right-hand positions stop 2 pixels short of the screen's right edge.
        x = screen.left() + screen.width() - w - 2;
        break;
    default:
        x = screen.left() + (screen.width() - w) / 2;
        break;
    }
    int y;
    switch (position) {
    case spTopLeft:
    case spTopRight:
        y = screen.top();
        break;
    case spBottomLeft:
    case spBottomRight:
        y = screen.top() + screen.height() - h - 2;
        break;
    case spFormCenter:
        y = owner.top() + (owner.height() - h) / 2;
        break;
    default:
        y = screen.top() + (screen.height() - h) / 2;
        break;
    }
    return { x, y };
}

std::unique_ptr<TAboutForm> TAboutDialog::CreateForm(QWidget *owner)
{
    GetFileVersion(programVersionResource());
    auto form = std::make_unique<TAboutForm>(owner);
    // The bold title shows FileDescription, while ProductName() heads the version line.
    form->ProductName->setText(Strings[vsFileDescription]);
    form->Version->setText(VersionText(ProductName(), Strings[vsFileVersion]));
    form->Copyright->setText(Copyright());
    form->Comments->setText(Comments());
    form->setWindowTitle(
        (Caption.isEmpty() ? applicationTitle() : Caption) + QStringLiteral(" の情報"));
    // Sizing first gives FormPosition the final form size.
    form->adjustSize();
    const QScreen *screen
        = owner && owner->screen() ? owner->screen() : QApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    const QRect frame = owner ? owner->frameGeometry() : area;
    form->move(FormPosition(Position, form->size(), area, frame));
    return form;
}

void TAboutDialog::Execute(QWidget *owner)
{
    std::unique_ptr<TAboutForm> form = CreateForm(owner);
    // The form is deleted when Execute returns, after the modal loop ends.
    form->exec();
}

} // namespace korimo
