#pragma once
// Keeps a top-level window on the screen it stands on.
class QWidget;

namespace orbelin::forms {

// Moves the window, and shrinks it where it is larger, onto the available area of the screen
// under its centre (or its own screen when none is).
void KeepOnScreen(QWidget& window);

}  // namespace orbelin::forms
