#pragma once
// Where the main window may stand: the hand-over gives its outer geometry in pixels, which a
// companion application may have computed for another screen or another scale.
#include <QRect>

namespace orbelin::forms {

// `frame` moved, and shrunk where it is larger, so that it lies inside `available` (the
// screen's area without panels). A frame that already fits is returned unchanged.
QRect KeptOnScreen(const QRect& frame, const QRect& available);

}  // namespace orbelin::forms
