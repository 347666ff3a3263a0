#include "forms/job_list_delegate.h"

namespace orbelin::forms {

QSize JobListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), lineHeight_};
}

void JobListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The style lays a line out as check box, mark, text, and leaves the mark's room out where a
    // line has none: the texts of marked lines would start further right, and the copies numbers
    // of a finished batch would no longer line up. Every line keeps the room, at the view's size.
    const QSize markSize = option->decorationSize;
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = markSize;
}

}  // namespace orbelin::forms
