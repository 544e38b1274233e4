#include "maximise_requests.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "on_wayland.h"

namespace fallorix::qt {
namespace {

constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

// A Wayland compositor may maximise a window unasked (weston's keyboard shortcut does), and Qt
// applies the size it configures, held to the native window's limits, before the widget hears of
// the new state: a maximised window of another size than the configured one has its connection
// ended. So the native window has no upper limit once it is on the screen (its first frame goes
// out with the widget's own limits, by which sway floats a window of fixed size), and in the
// normal state the widget answers any other size with its fixed one.
class WaylandSizeFreedom : public QObject {
 public:
  explicit WaylandSizeFreedom(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
    window.windowHandle()->installEventFilter(this);
  }

  // Once the widget has set its limits again on leaving the maximised state.
  void FreeLater() {
    QMetaObject::invokeMethod(
        this, [this] { Free(); }, Qt::QueuedConnection);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    QWindow* handle = window_.windowHandle();
    if (watched == handle && event->type() == QEvent::Expose && handle->isExposed() && !onScreen_) {
      onScreen_ = true;
      FreeLater();
    } else if (watched == handle && event->type() == QEvent::Hide) {
      // Shown again, the window is a new one to the compositor, which reads its limits anew.
      onScreen_ = false;
      handle->setMaximumSize(window_.maximumSize());
    } else if (watched == &window_ && event->type() == QEvent::Resize) {
      HoldFixedSize();
    }
    return false;
  }

 private:
  void Free() {
    QWindow* handle = window_.windowHandle();
    if (handle != nullptr && onScreen_)
      handle->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }

  void HoldFixedSize() {
    if (window_.windowState() & kLarge) return;
    const QSize fixed = window_.minimumSize();
    if (fixed == window_.maximumSize() && window_.size() != fixed) window_.resize(fixed);
  }

  QWidget& window_;
  bool onScreen_ = false;
};

}  // namespace

void OnMaximiseRequest(QWidget& window, std::function<void()> lift) {
  QWindow* handle = window.windowHandle();
  static constexpr char kFollowed[] = "fallorixMaximiseRequestsFollowed";
  if (handle == nullptr || handle->property(kFollowed).toBool()) return;
  handle->setProperty(kFollowed, true);
  WaylandSizeFreedom* freedom = nullptr;
  if (OnWayland()) {
    freedom = new WaylandSizeFreedom(window);
  }
  QObject::connect(handle, &QWindow::windowStateChanged, &window,
                   [freedom, lift = std::move(lift)](Qt::WindowState state) {
                     if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
                       lift();
                     } else if (freedom != nullptr) {
                       freedom->FreeLater();
                     }
                   });
}

}  // namespace fallorix::qt
