#pragma once

#include <QFont>
#include <QString>

namespace fallorix::qt {

// The desktop's font in the largest pixel size whose line is at most `lineHeight` pixels high
// and in which `widestText` fits `lineWidth`: sized in pixels, the labels keep their bands
// whatever point size or dots per inch the desktop uses.
QFont WindowFont(QFont base, int lineHeight, int lineWidth, const QString& widestText);

}  // namespace fallorix::qt
