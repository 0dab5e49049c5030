// TMakeZipForm: the "ZIPファイルに保存する" dialog. It shows the folder and the kinds
// of file to pack, and asks for the archive's path, a password, the compression level
// and what to do afterwards. Naming an existing archive asks before replacing it.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace korimo {

class TMakeZipForm : public QDialog
{
    Q_OBJECT

public:
    explicit TMakeZipForm(QWidget *parent = nullptr);

    // The archive's path: FileName's text, a relative one taken in SrcFolder.
    QString ZipPath() const;
    // The user agreed to replace the existing archive of that name.
    bool ReplaceExisting() const { return m_replace; }

    void SpeedButton1Click();
    void OKBtnClick();

    QLineEdit *SrcFolder = nullptr;
    QLineEdit *ExtList = nullptr;
    QCheckBox *Delete = nullptr;
    QLineEdit *FileName = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLineEdit *Password = nullptr;
    QCheckBox *AddPasswd = nullptr;
    QSlider *ZipLevel = nullptr;
    QCheckBox *DispZip = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

private:
    bool m_replace = false;
};

} // namespace korimo
