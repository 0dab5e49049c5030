// TRenameDlg: the small "名前を変更" box that asks for a file's new name. The extension
// is not typed: the note below the box says which one the file keeps.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korimo {

class TRenameDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TRenameDlg(QWidget *parent = nullptr);

    // The note for a file with this extension (dot included): "※拡張子(.JPG)は変更できません".
    void SetExtension(const QString &extension);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *NewName = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
};

} // namespace korimo
