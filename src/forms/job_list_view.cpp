#include "forms/job_list_view.h"

#include <QCoreApplication>
#include <QPainter>

namespace orbelin::forms {

QString JobListView::Placeholder()
{
    return tr("No files are listed. Drop files here to print them, or open them with this program from the file "
              "manager (\"Open with\").");
}

void JobListView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (model() == nullptr || model()->rowCount(rootIndex()) > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    constexpr int kMargin = 12;
    painter.drawText(viewport()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin),
                     Qt::AlignCenter | Qt::TextWordWrap, Placeholder());
}

}  // namespace orbelin::forms
