#pragma once
// How the main window's job list draws a line: one height for every line, and the mark of the
// last batch (▶, tick, cross) in a column that every line keeps, marked or not.
#include <QStyledItemDelegate>

namespace orbelin::forms {

class JobListDelegate : public QStyledItemDelegate {
public:
    JobListDelegate(int lineHeight, QObject* parent) : QStyledItemDelegate(parent), lineHeight_(lineHeight) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int lineHeight_;
};

}  // namespace orbelin::forms
