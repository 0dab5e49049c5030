// TMultiRename: the "連番変更" dialog. The list holds the files to rename in renaming
// order (entries can be removed and moved); the fields give the prefix and the numbering,
// or, with "プレフィクスのみ変更", only the prefix; the preview shows the focused picture.
// The main window fills it and runs the renaming once it closes with OK.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace korimo {

class TSpinBtn;
class TValueSpin;

class TMultiRename : public QDialog
{
    Q_OBJECT

public:
    explicit TMultiRename(QWidget *parent = nullptr);

    // The folder of the listed files, ending in "/".
    QString Folder;

    // Adds a file: name as shown, native the name's bytes on disk.
    void AddFile(const QString &name, const QByteArray &native);
    // The native names of the entries, in list order.
    QList<QByteArray> FileNames() const;
    // The setup rule: the prefix, digit count and first number a name suggests.
    void SetupFromName(const QString &name);

    void NameListClick();
    void EraseBtnClick();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void PreViewClick();
    void NameListDblClick();
    void PrefixCheckClick();

    QListWidget *NameList = nullptr;
    QToolButton *EraseBtn = nullptr;
    TSpinBtn *SpinButton1 = nullptr;
    QLineEdit *Prefix = nullptr;
    TValueSpin *StartNum = nullptr;
    TValueSpin *FigWidth = nullptr;
    TValueSpin *IncNum = nullptr;
    QLabel *StartLabel = nullptr;
    QLabel *FigLabel = nullptr;
    QLabel *IncLabel = nullptr;
    QCheckBox *PrefixCheck = nullptr;
    QCheckBox *PreView = nullptr;
    QLabel *NameLabel = nullptr;
    QFrame *ViewBox = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *RenameBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace korimo
