/*
 * Gives accessible names to the widgets under a root. First, each label's buddy that has no name
 * of its own takes the label's text. Then every control still unnamed takes its accessible name,
 * tool tip or button caption, falling back to the name of the value spin or combo box it sits
 * inside. Mnemonic markers are stripped from every caption used. The buddy pass runs first so that
 * a part of a compound control can take a name the label gave its owner.
 */
#include "app/accessible_names.h"

#include "controls/bevel_label.h"
#include "controls/value_spin.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QString>

namespace korimo {

namespace {

QString withoutMnemonic(QString text)
{
    // "開く(&O)" reads "開く"; a lone "&" marks the next letter.
    const int paren = text.indexOf(QStringLiteral("(&"));
    // The bracketed form counts only when ")" is three places after "(", with one letter between:
    // in "開く(&O)" the "(" is at 2 and ")" at 5, so the four characters from 2 are removed.
    if (paren >= 0 && text.indexOf(u')', paren) == paren + 3)
        text.remove(paren, 4);
    // Every remaining ampersand is dropped, so "&Open" becomes "Open".
    return text.remove(u'&');
}

// A value spin's edit and arrows, a combo box's line: parts named after their control.
const QWidget *compoundOwner(const QWidget *w)
{
    // Walks every ancestor, not just the parent, so a part nested deeper inside a spin or combo
    // box still finds it; the nearest match wins.
    for (const QWidget *up = w->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const TValueSpin *>(up) || qobject_cast<const QComboBox *>(up))
            return up;
    }
    return nullptr;
}

bool isControl(const QWidget *w)
{
    // Anything that takes focus counts too, so only focusless widgets that are none of these
    // kinds, such as plain labels and containers, are skipped.
    return compoundOwner(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractItemView *>(w)
        || qobject_cast<const TBevelLabel *>(w) || w->focusPolicy() != Qt::NoFocus;
}

} // namespace

QString controlName(const QWidget *control)
{
    // Precedence is accessible name, then tool tip, then a button's caption; any other widget with
    // neither hint gets an empty name.
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    if (!control->toolTip().isEmpty())
        return control->toolTip();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        if (!button->text().isEmpty())
            return withoutMnemonic(button->text());
    }
    return QString();
}

void nameControls(QWidget *root)
{
    // findChildren returns every descendant, not only direct children, and both passes walk this
    // same list.
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // A control without hint or caption of its own is named by the label that stands for it.
    for (QWidget *w : widgets) {
        const auto *label = qobject_cast<const QLabel *>(w);
        QWidget *buddy = label ? label->buddy() : nullptr;
        // Only a buddy that would otherwise stay nameless takes the label's text, so a buddy with
        // a tool tip keeps the tool tip.
        if (buddy && controlName(buddy).isEmpty() && !label->text().isEmpty())
            buddy->setAccessibleName(withoutMnemonic(label->text()));
    }
    for (QWidget *w : widgets) {
        // Widgets already named, including buddies named by the first pass, are left as they are.
        if (!w->accessibleName().isEmpty() || !isControl(w))
            continue;
        QString name = controlName(w);
        if (name.isEmpty()) {
            if (const QWidget *owner = compoundOwner(w))
                name = controlName(owner);
        }
        if (!name.isEmpty())
            w->setAccessibleName(name);
    }
}

} // namespace korimo
