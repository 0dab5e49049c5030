/*
 * Builds the rename dialog: a prompt, a line edit for the new name, a note about the extension
 * below it, and OK and Cancel buttons in a second grid column. OK accepts and Cancel rejects the
 * dialog. SetExtension only rewrites the note, and the fixed-size layout then fits the dialog to
 * the new text.
 */
#include "dialogs/rename_dlg.h"

#include "app/accessible_names.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korimo {

TRenameDlg::TRenameDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RenameDlg"));
    setWindowTitle(QStringLiteral("名前を変更"));
    // A tool window without border icons: OK, Cancel and Esc are the ways out.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = new QLabel(QStringLiteral("新しいファイル名を指定して下さい"), this);
    NewName = new QLineEdit(this);
    NewName->setObjectName(QStringLiteral("NewName"));
    // Screen readers announce the edit with the prompt's own words.
    NewName->setAccessibleName(Label1->text());
    NewName->setMinimumWidth(220);
    Label1->setBuddy(NewName);
    Label2 = new QLabel(QStringLiteral("※拡張子(JPG)は入力不要です"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    OKBtn = new QPushButton(QStringLiteral("変更する"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Enter in the line edit presses this button and accepts.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(NewName, 1, 0);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(OKBtn, 0, 1);
    layout->addWidget(CancelBtn, 1, 1);
    // The dialog cannot be resized by hand; it takes the layout's size, so a longer note from
    // SetExtension widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    nameControls(this);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TRenameDlg::SetExtension(const QString &extension)
{
    // For ".jpg" the note reads "※拡張子(.JPG)…", replacing the constructor's default note.
    Label2->setText(QStringLiteral("※拡張子(%1)は変更できません").arg(extension.toUpper()));
}

} // namespace korimo
