// The tool bar's pictures, drawn in code so that they look the same on every desktop.
#pragma once

#include <QIcon>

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

QIcon toolIcon(ToolIcon which);

// The program's own icon: a photograph with a masked block.
QIcon programIcon();

} // namespace korimo
