/*
 * Fits a window's outer frame into its screen's available area, leaving it untouched when it
 * already fits.
 */
#include "forms/window_on_screen.h"

#include "forms/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace orbelin::forms {

void KeepOnScreen(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QScreen* where = QGuiApplication::screenAt(frame.center());
    if (!where)
        where = window.screen();
    if (!where)
        return;
    const QRect kept = KeptOnScreen(frame, where->availableGeometry());
    if (kept == frame)
        return;
    // resize() excludes the frame: with 816x639 outside and 800x600 inside, 700x500 becomes
    // 684x461.
    window.resize(kept.size() - (frame.size() - window.size()));
    window.move(kept.topLeft());
}

}  // namespace orbelin::forms
