#pragma once

#include <QRect>

#include "system_colors.h"

class QPainter;

namespace fallorix::qt {

// Draws an unpressed push button filling `rect`: the button face inside a raised two-pixel edge,
// lit at the top and left and shaded at the right and bottom. On a scaled screen each of the
// four edge lines is `edge` whole pixels wide.
void DrawPushButton(QPainter& painter, const QRect& rect, const SystemColors& colors, int edge = 1);

}  // namespace fallorix::qt
