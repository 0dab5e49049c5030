/*
 * Implements TLayerList, a QListWidget whose rows LayerItemDelegate paints as a check box and a
 * name at a fixed height. Check state lives in each item's CheckStateRole data. Qt's own toggling
 * is off, so the list changes the state itself through toggle, from a left click or double click
 * inside CheckRect or from the Space key, and reports each toggle with OnClickCheck. Row 0 is the
 * base: toggle keeps it checked and the delegate draws its box disabled. Delete without modifiers
 * becomes OnDeleteKey.
 */
#include "app/layer_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace korimo {

namespace {

// The delegate's painting and CheckRect's hit test both place the box from these two values, so
// they must stay shared.
constexpr int kCheckMargin = 2;
constexpr int kCheckSide = 13;

// Each row: a check box, then the layer's name. The base row's box is drawn checked and
// disabled, since the base always shows.
class LayerItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Width comes from the default hint; height is fixed at kItemHeight for every row.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), TLayerList::kItemHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        // Without a widget there is no style, and the box is not drawn, though the text still is.
        QStyle *style = widget ? widget->style() : nullptr;
        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup group
            = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        painter->save();
        painter->fillRect(opt.rect,
            selected ? opt.palette.brush(group, QPalette::Highlight)
                     : opt.palette.brush(group, QPalette::Base));

        QStyleOptionButton box;
        box.rect = QRect(opt.rect.left() + kCheckMargin,
            opt.rect.top() + (opt.rect.height() - kCheckSide) / 2, kCheckSide, kCheckSide);
        // Any state but Unchecked, PartiallyChecked included, draws as checked.
        const bool checked = index.data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
        box.state = (checked ? QStyle::State_On : QStyle::State_Off);
        // Only rows other than 0 get State_Enabled, so the base row's box is drawn greyed.
        if (index.row() != 0)
            box.state |= QStyle::State_Enabled;
        box.palette = opt.palette;
        if (style)
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);

        // Text starts past the box: 2*2 + 13 + 2 = 19 pixels from the row's left edge.
        const QRect text = opt.rect.adjusted(2 * kCheckMargin + kCheckSide + 2, 0, 0, 0);
        painter->setFont(opt.font);
        painter->setPen(
            opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            index.data(Qt::DisplayRole).toString());
        // Focus shows as a dotted frame just inside the row.
        if (opt.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(opt.palette.color(group, QPalette::Text), 1, Qt::DotLine));
            painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

} // namespace

TLayerList::TLayerList(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new LayerItemDelegate(this));
    // Uniform sizes hold because every row has the same fixed height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TLayerList::ResetItems(const QString &baseText)
{
    clear();
    AddItem(baseText);
    // The base row becomes current, so a selection always exists after a reset.
    setCurrentRow(0);
}

void TLayerList::AddItem(const QString &text)
{
    auto *item = new QListWidgetItem(text, this);
    // The list toggles check marks itself, so Qt's own toggling stays off.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setData(Qt::CheckStateRole, Qt::Checked);
}

bool TLayerList::Checked(int row) const
{
    const QListWidgetItem *it = item(row);
    // A row out of range has no item and reads as unchecked.
    return it && it->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TLayerList::SetChecked(int row, bool checked)
{
    // A row out of range is ignored.
    if (QListWidgetItem *it = item(row))
        it->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

QRect TLayerList::CheckRect(int row) const
{
    // Rect is in viewport coordinates; with a 16-pixel row the box top is row top + (16 - 13) / 2
    // = row top + 1.
    const QRect r = visualItemRect(item(row));
    return QRect(
        r.left() + kCheckMargin, r.top() + (r.height() - kCheckSide) / 2, kCheckSide, kCheckSide);
}

void TLayerList::toggle(int row)
{
    // The base always shows: its mark stays.
    SetChecked(row, row == 0 || !Checked(row));
    emit OnClickCheck(this, row);
}

void TLayerList::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (event->button() == Qt::LeftButton && index.isValid()
        && CheckRect(index.row()).adjusted(-1, -1, 1, 1).contains(at)) {
        // Focus is set by hand because the base handling that would set it is skipped.
        setFocus(Qt::MouseFocusReason);
        toggle(index.row());
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void TLayerList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click on a check mark is a second toggle.
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (event->button() == Qt::LeftButton && index.isValid()
        && CheckRect(index.row()).adjusted(-1, -1, 1, 1).contains(at)) {
        toggle(index.row());
        event->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void TLayerList::keyPressEvent(QKeyEvent *event)
{
    // Only bare Delete is taken; with a modifier the key goes to QListWidget.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit OnDeleteKey(this);
        event->accept();
        return;
    }
    // Space toggles the current row whatever modifiers are held.
    if (event->key() == Qt::Key_Space && currentRow() >= 0) {
        toggle(currentRow());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace korimo
