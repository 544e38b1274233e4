#include "window_icon.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace fallorix::qt {
namespace {

const QString kIconDir = QStringLiteral(":/icons/");

// The pixels of one stored size, or a null image for a file that holds no square of pixels. The
// image owns the unpacked bytes; nothing else is copied.
QImage StoredPixels(int size) {
  const QResource resource(kIconDir + QString::number(size) + QStringLiteral(".argb"));
  auto bytes = std::make_unique<QByteArray>(resource.uncompressedData());
  if (bytes->size() != qsizetype(size) * size * 4) return {};
  uchar* pixels = reinterpret_cast<uchar*>(bytes->data());
  return QImage(
      pixels, size, size, QImage::Format_ARGB32,
      [](void* owned) { delete static_cast<QByteArray*>(owned); }, bytes.release());
}

class StoredIconEngine : public QIconEngine {
 public:
  explicit StoredIconEngine(QList<int> sizes) : sizes_(std::move(sizes)) {
    std::sort(sizes_.begin(), sizes_.end());
  }

  QIconEngine* clone() const override { return new StoredIconEngine(sizes_); }
  QString key() const override { return QStringLiteral("fallorix-stored"); }
  bool isNull() override { return sizes_.isEmpty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int size : sizes_) sizes.append(QSize(size, size));
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int stored = StoredSizeFor(size);
    return stored == 0 ? QSize() : QSize(stored, stored).boundedTo(size);
  }

  // The smallest stored size that covers the request, scaled down to it when it is not exact;
  // every mode and state looks the same, as a window icon has only one.
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int stored = StoredSizeFor(size);
    if (stored == 0) return {};
    QImage image = StoredPixels(stored);
    if (image.isNull()) return {};
    if (image.width() > size.width() || image.height() > size.height()) {
      image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Kept as ARGB, the format X11 takes icons in, so handing the pixmap over converts nothing.
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap pm = pixmap(rect.size() * ratio, mode, state);
    pm.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, pm);
  }

 private:
  int StoredSizeFor(const QSize& size) const {
    if (sizes_.isEmpty() || size.isEmpty()) return 0;
    const int wanted = std::max(size.width(), size.height());
    const auto covering = std::lower_bound(sizes_.begin(), sizes_.end(), wanted);
    return covering == sizes_.end() ? sizes_.back() : *covering;
  }

  QList<int> sizes_;
};

// Sets the icon after the first paint of the window it watches, or after its time runs out.
class IconAfterFirstFrame : public QObject {
 public:
  explicit IconAfterFirstFrame(QWidget& window) : QObject(&window) {
    window.installEventFilter(this);
    QTimer::singleShot(kLongestWait, this, &IconAfterFirstFrame::SetIcon);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Queued, the icon follows the paint and its copy to the screen.
    if (event->type() == QEvent::Paint) {
      QMetaObject::invokeMethod(this, &IconAfterFirstFrame::SetIcon, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static constexpr std::chrono::milliseconds kLongestWait{1000};

  void SetIcon() {
    if (done_) return;
    done_ = true;
    QApplication::setWindowIcon(GameIcon());
    deleteLater();
  }

  bool done_ = false;
};

}  // namespace

void SetGameIconAfterFirstFrame(QWidget& window) {
  if (window.windowState() & Qt::WindowMinimized) {
    QApplication::setWindowIcon(GameIcon());
  } else {
    new IconAfterFirstFrame(window);
  }
}

QIcon GameIcon() {
  QList<int> sizes;
  // Names are matched by hand: a name filter would bring in the regular expression engine.
  for (const QString& file : QDir(kIconDir).entryList(QDir::Files)) {
    bool number = false;
    const int size =
        file.endsWith(QStringLiteral(".argb")) ? file.section(u'.', 0, 0).toInt(&number) : 0;
    if (number && size > 0) sizes.append(size);
  }
  return QIcon(new StoredIconEngine(std::move(sizes)));
}

}  // namespace fallorix::qt
