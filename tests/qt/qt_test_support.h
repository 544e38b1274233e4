#pragma once

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <string>
#include <vector>

namespace fallorix::testing {

// A palette whose roles all differ, so a picture shows which role painted each pixel.
inline QPalette DistinctPalette() {
  QPalette p = QApplication::palette();
  p.setColor(QPalette::Window, QColor(0x30, 0x60, 0x90));
  p.setColor(QPalette::Button, QColor(0xc0, 0xc0, 0xc0));
  p.setColor(QPalette::Light, QColor(0xff, 0xff, 0xff));
  p.setColor(QPalette::Midlight, QColor(0xe0, 0xe0, 0xe0));
  p.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
  p.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
  p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x00));
  return p;
}

// What the widget paints, rendered afresh.
inline QImage Picture(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// One occupied cell of the board, pixel by pixel, written out by hand: a raised button, 'L' lit
// (the palette's Light), 'S' the hard shadow (Shadow) along the outer right and bottom edges,
// 'D' the soft shadow (Dark) just inside them, '.' the button face.
inline const std::vector<std::string> kCellLetters = {
    "LLLLLLLLLLLLLS",  //
    "L...........DS",  //
    "L...........DS",  //
    "L...........DS",  //
    "L...........DS",  //
    "L...........DS",  //
    "L...........DS",  //
    "L...........DS",  //
    "L...........DS",  //
    "L...........DS",  //
    "L...........DS",  //
    "L...........DS",  //
    "LDDDDDDDDDDDDS",  //
    "SSSSSSSSSSSSSS",  //
};

inline QColor At(const QImage& image, int x, int y) {
  return image.pixelColor(x, y);
}

}  // namespace fallorix::testing
