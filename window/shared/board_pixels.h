#pragma once

#include <cstdint>
#include <vector>

#include "game_state.h"

// The board panel's pixels with no toolkit: composed here by the same rules the desktop window
// paints by (the panel's frame, the push-button cells, the work image and its stretch), so a
// front end without its own painting only copies them onto its screen.

namespace fallorix::board_pixels {

struct Rgb {
  std::uint8_t r, g, b;
  constexpr bool operator==(const Rgb&) const = default;
};

// The classic three-dimensional colours of the button face, its lit and shaded edges and the
// hard outer shade of a button.
struct SystemColors {
  Rgb btnFace{192, 192, 192};
  Rgb btnHighlight{255, 255, 255};
  Rgb btnShadow{128, 128, 128};
  Rgb dkShadow3d{0, 0, 0};
};

// An RGBA picture, four bytes a pixel, rows from the top.
class Pixels {
 public:
  Pixels(int width, int height, Rgb fill);
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const;
  void Set(int x, int y, Rgb color);
  // Fills the part of the rectangle that lies inside the picture.
  void Fill(int left, int top, int width, int height, Rgb color);
  const std::uint8_t* Data() const { return data_.data(); }
  std::uint8_t* Data() { return data_.data(); }

 private:
  int width_, height_;
  std::vector<std::uint8_t> data_;
};

// The board panel: its frame and face, then the board painted into it.
class Panel {
 public:
  Panel(int width, int height, const SystemColors& colors);

  // The panel's own painting: the raised and lowered bevels around the face.
  void PaintFrame();
  // The board view: the work image of the panel less its bevels, every occupied cell a push
  // button on the face, shrunk nearest-neighbour into (2, 2)-(image width, image height).
  void PaintBoard(const GameState& state);

  const Pixels& Picture() const { return pixels_; }

 private:
  SystemColors colors_;
  Pixels pixels_;
};

// The work image alone, as the board view composes it before the stretch.
Pixels ComposeBoardImage(const GameState& state, int width, int height, const SystemColors& colors);

}  // namespace fallorix::board_pixels
