#include "forms/handover_into_window.h"

#include "forms/uMain.h"
#include "forms/widget_text.h"

#include <QLineEdit>

namespace orbelin::forms {

HandoverIntoWindow::~HandoverIntoWindow()
{
    window_.KeepOnScreen();
}

void HandoverIntoWindow::SetDocPath(const std::u16string& path)
{
    window_.DocPath = path;
    window_.EditSouPath->setText(ToQString(path));
}

void HandoverIntoWindow::SetLeft(int32_t left)
{
    window_.move(left, window_.frameGeometry().top());
}

void HandoverIntoWindow::SetTop(int32_t top)
{
    window_.move(window_.frameGeometry().left(), top);
}

void HandoverIntoWindow::SetWidth(int32_t width)
{
    window_.resize(width - FrameExtra().width(), window_.height());
}

void HandoverIntoWindow::SetHeight(int32_t height)
{
    window_.resize(window_.width(), height - FrameExtra().height());
}

void HandoverIntoWindow::SetPageWidth(int32_t width)
{
    window_.DefaultPageWidth = width;
}

void HandoverIntoWindow::SetPageHeight(int32_t height)
{
    window_.DefaultPageHeight = height;
}

QSize HandoverIntoWindow::FrameExtra() const
{
    return window_.frameGeometry().size() - window_.geometry().size();
}

}  // namespace orbelin::forms
