#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

// Loaded into a Qt program with LD_PRELOAD, this ends the program right after its first frame
// reaches the screen, so a whole-process timer (hyperfine) measures start-up to first picture
// for any program alike, without a line of measuring code in the program itself.
//
// A frame counts once a top-level window is exposed and something paints into it; the quit is
// queued, so the paint and the copy to the screen that follows it in the same event finish first.
// With FIRST_FRAME_PROBE_LINGER_MS set, the program goes on that many milliseconds after its first
// frame before it ends, so a profile also holds what a program does right after the frame.

namespace {

class FirstFrameProbe : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (done_) return false;
    if (event->type() == QEvent::Expose) {
      auto* window = qobject_cast<QWindow*>(receiver);
      if (window && window->isExposed()) exposed_ = true;
    } else if (event->type() == QEvent::Paint && exposed_) {
      done_ = true;
      if (const char* linger = std::getenv("FIRST_FRAME_PROBE_LINGER_MS")) {
        QTimer::singleShot(std::atoi(linger), QCoreApplication::instance(),
                           &QCoreApplication::quit);
      } else {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  bool exposed_ = false;
  bool done_ = false;
};

void InstallFirstFrameProbe() {
  QCoreApplication* app = QCoreApplication::instance();
  auto* probe = new FirstFrameProbe;
  probe->setParent(app);
  app->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameProbe)
