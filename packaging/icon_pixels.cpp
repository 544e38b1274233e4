#include <QFile>
#include <QImage>
#include <cstdio>

// Build-time step: turns one square PNG of the icon into the bare pixels the game window hands
// to the desktop, 32-bit ARGB (not premultiplied) in this machine's byte order, row after row.
// The window then shows its icon without decoding a PNG at start-up.
//   icon_pixels IN.png OUT.argb
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_pixels IN.png OUT.argb\n");
    return 2;
  }
  QImage image(QString::fromLocal8Bit(argv[1]), "png");
  if (image.isNull() || image.width() != image.height()) {
    std::fprintf(stderr, "icon_pixels: %s is not a square PNG\n", argv[1]);
    return 1;
  }
  image.convertTo(QImage::Format_ARGB32);
  QFile out(QString::fromLocal8Bit(argv[2]));
  const qsizetype rowBytes = qsizetype(image.width()) * 4;
  bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
  for (int y = 0; written && y < image.height(); ++y) {
    written =
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
  }
  if (!written || !out.flush()) {
    std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
