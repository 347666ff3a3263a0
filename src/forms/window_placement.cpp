/*
 * Fits a window rectangle into a screen area, capping its size before its position.
 */
#include "forms/window_placement.h"

#include <algorithm>

namespace orbelin::forms {

QRect KeptOnScreen(const QRect& frame, const QRect& available)
{
    if (available.isEmpty())
        return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    // The capped width keeps the upper bound from falling below the lower, as std::clamp requires.
    // On a 1920-wide area from 0, an 800-wide frame at 1500 moves to 1120.
    const int left = std::clamp(frame.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(frame.top(), available.top(), available.top() + available.height() - height);
    return {left, top, width, height};
}

}  // namespace orbelin::forms
