// TAboutDialog: the about box. It takes the program's version strings (those not set
// beforehand) and shows them in TAboutForm, placed as Position says.
#pragma once

#include "platform/version_resource.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace korimo {

class TBevelLabel;

enum TScreenPosition {
    spDefault,
    spFormCenter,
    spScreenCenter,
    spTopLeft,
    spTopRight,
    spBottomLeft,
    spBottomRight,
};

// The ten version strings, in the order of their resource keys.
enum VersionString {
    vsCompanyName,
    vsFileDescription,
    vsFileVersion,
    vsInternalName,
    vsLegalCopyright,
    vsLegalTradeMarks,
    vsOriginalFilename,
    vsProductName,
    vsProductVersion,
    vsComments,
    kVersionStringCount
};

class TAboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *parent = nullptr);

    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *FixedLine = nullptr;
    TBevelLabel *Comments = nullptr;
    QPushButton *OKButton = nullptr;
};

class TAboutDialog
{
public:
    TScreenPosition Position = spDefault;
    // Default: the application's title.
    QString Caption;
    std::array<QString, kVersionStringCount> Strings;

    QString &CompanyName() { return Strings[vsCompanyName]; }
    QString &Copyright() { return Strings[vsLegalCopyright]; }
    QString &TradeMarks() { return Strings[vsLegalTradeMarks]; }
    QString &ProductName() { return Strings[vsProductName]; }
    QString &Comments() { return Strings[vsComments]; }

    // Fills every string still empty from the resource's key of the same place; the two
    // characters "\n" in the comments become line breaks.
    void GetFileVersion(const VersionResource &resource);

    // ProductName, a line break, then "Version. a.b.c (Build d)" for FileVersion a.b.c.d.
    static QString VersionText(const QString &productName, const QString &fileVersion);

    // Where a form of formSize goes on screen, for the owner window's frame.
    static QPoint FormPosition(
        TScreenPosition position, const QSize &formSize, const QRect &screen, const QRect &owner);

    // The form as Execute shows it: the program's strings read, the labels and caption
    // set, and placed.
    std::unique_ptr<TAboutForm> CreateForm(QWidget *owner);
    // Shows the about box modally.
    void Execute(QWidget *owner);
};

} // namespace korimo
