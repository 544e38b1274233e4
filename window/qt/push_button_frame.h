#pragma once

#include <QRect>

#include "system_colors.h"

class QPainter;

namespace fallorix::qt {

// Draws an unpressed push button filling `rect`: the button face inside a raised two-pixel edge,
// lit at the top and left and shaded at the right and bottom.
void DrawPushButton(QPainter& painter, const QRect& rect, const SystemColors& colors);

}  // namespace fallorix::qt
