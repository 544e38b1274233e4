#include "maximise_requests.h"

#include <QGuiApplication>
#include <QScreen>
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
                   [&window, lift = std::move(lift)](Qt::WindowState state) {
                     if (state != Qt::WindowMaximized && state != Qt::WindowFullScreen) return;
                     lift();
                     // On Wayland the compositor's full-screen size reaches Qt before this
                     // state does, and is held to the window's fixed size then: the compositor
                     // shows the window at that size on a black screen. A full screen is its
                     // whole screen, so the window takes it here.
                     if (state == Qt::WindowFullScreen && window.screen() != nullptr &&
                         QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
                       window.resize(window.screen()->size());
                     }
                   });
}

}  // namespace fallorix::qt
