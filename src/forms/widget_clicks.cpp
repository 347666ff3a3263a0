/*
 * Turns a left press and release on a plain widget into one callback, through an event filter that
 * swallows both events.
 */
#include "forms/widget_clicks.h"

#include <QMouseEvent>
#include <QWidget>

namespace orbelin::forms {

WidgetClicks::WidgetClicks(QWidget* target, std::function<void()> clicked)
    : QObject(target), target_(target), clicked_(std::move(clicked))
{
    target->installEventFilter(this);
}

bool WidgetClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Pressing another button while the left one is held clears the flag and so cancels the
        // click.
        pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click =
            pressed_ && mouse->button() == Qt::LeftButton && target_->rect().contains(mouse->position().toPoint());
        // Cleared before the callback, which may run its own event loop; `click` already holds the
        // old value.
        if (mouse->button() == Qt::LeftButton)
            pressed_ = false;
        if (click)
            clicked_();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orbelin::forms
