#include "maximise_requests.h"

#include <QWidget>
#include <QWindow>
#include <utility>

namespace fallorix::qt {

void OnMaximiseRequest(QWidget& window, std::function<void()> lift) {
  QWindow* handle = window.windowHandle();
  static constexpr char kFollowed[] = "fallorixMaximiseRequestsFollowed";
  if (handle == nullptr || handle->property(kFollowed).toBool()) return;
  handle->setProperty(kFollowed, true);
  QObject::connect(handle, &QWindow::windowStateChanged, &window,
                   [lift = std::move(lift)](Qt::WindowState state) {
                     if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) lift();
                   });
}

}  // namespace fallorix::qt
