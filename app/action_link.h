// A menu item that stands for an action, as menu items bound to actions do: it shows the
// action's caption, enabled and checked state, and choosing it runs the action. The item
// carries its own name and the shortcut, so both names can be looked up.
#pragma once

#include <QKeySequence>

class QAction;
class QObject;

namespace korimo {

QAction *createLinkedItem(
    QObject *parent, const char *name, QAction *action, const QKeySequence &shortcut = {});

} // namespace korimo
