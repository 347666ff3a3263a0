#pragma once
// A click on a widget that is no button (a label): the left button pressed on it and released
// over it. The widget's own mouse presses and releases go nowhere else.
#include <QObject>

#include <functional>

class QWidget;

namespace orbelin::forms {

class WidgetClicks : public QObject {
public:
    // Watches `target` and lives as long as it.
    WidgetClicks(QWidget* target, std::function<void()> clicked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target_;
    std::function<void()> clicked_;
    bool pressed_ = false;
};

}  // namespace orbelin::forms
