/*
 * Creates a menu action that mirrors another action. It copies the action's caption, icon,
 * checkability and states at once, and again on each change signal. Triggering it triggers the
 * action. The parent owns the item, and each connection ends when either of its objects is
 * destroyed.
 */
#include "app/action_link.h"

#include <QAction>

namespace korimo {

QAction *createLinkedItem(
    QObject *parent, const char *name, QAction *action, const QKeySequence &shortcut)
{
    auto *item = new QAction(parent);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    auto sync = [item, action] {
        item->setText(action->text());
        item->setIcon(action->icon());
        item->setCheckable(action->isCheckable());
        item->setChecked(action->isChecked());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
    };
    // The first copy is needed because changed fires only on later changes.
    sync();
    QObject::connect(action, &QAction::changed, item, sync);
    QObject::connect(item, &QAction::triggered, action, [action, sync] {
        action->trigger();
        sync(); // a checkable item toggled itself; the action's state is the truth
    });
    return item;
}

} // namespace korimo
