#pragma once
// The frame of a dialog of fixed size: a title and a close button, no minimise or maximise. A
// minimised modal dialog leaves an empty screen, or a window that seems frozen beneath it.
#include <QWidget>

namespace orbelin::ui {

// Asks the window system for that frame (Qt::CustomizeWindowHint with a title and a close
// button; on Windows a fixed-size dialog frame), and brings the dialog back at once where a
// window manager minimises it anyway (openbox offers minimise to every dialog, whatever it asks).
void UseFixedDialogFrame(QWidget& dialog);

}  // namespace orbelin::ui
