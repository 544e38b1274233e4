/*
 * Hands Qt two static, application-wide names: a fixed literal and the layout's UTF-8 title.
 */
#include "application_names.h"

#include <QApplication>

#include "layout.h"

namespace fallorix::qt {

void NameApplication() {
  QApplication::setApplicationName(QStringLiteral("fallorix"));
  QApplication::setApplicationDisplayName(QString::fromUtf8(layout::kTitle));
}

}  // namespace fallorix::qt
