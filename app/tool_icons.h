// The tool bar's and menus' pictures: the desktop theme's for the commands every program
// has, drawn in code for the program's own.
#pragma once

#include <QIcon>

class QObject;

namespace korimo {

enum class ToolIcon {
    Exit,
    Open,
    Save,
    Slideshow,
    FolderHidden, // image 4: folder pane hidden
    FolderShown, // image 5: folder pane shown
    Thumbnails,
    ZoomPanel,
    EditPanel,
    Copy,
    Paste,
    Undo,
    ZoomIn,
    ZoomOut,
    HidePanel,
    Restore, // the restore command: a key that opens the masked picture
};

// The desktop theme's icon where the command is one every program has (open, save,
// copy, zoom...), otherwise, and where the theme lacks it, the program's own drawing.
QIcon toolIcon(ToolIcon which);

// Gives the window's menu commands that every desktop program has the theme's icons,
// found by the actions' object names; commands without one keep what they have.
void applyStandardIcons(QObject &window);

// The program's own icon: a photograph with a masked block, as the desktop shows it.
QIcon programIcon();

} // namespace korimo
