#pragma once

#include "app_info.h"

// The window's fixed geometry and texts, in pixels at 96 dots per inch; every front end lays its
// window out from these.

namespace fallorix::layout {

inline constexpr const char* kTitle = FALLORIX_TITLE;
// One short line that fits the 184-pixel window, with the version the game was built as.
inline constexpr const char* kCredit = "Fallorix " FALLORIX_VERSION ": arrows, Pause/P";

struct Rect {
  int left, top, width, height;
  constexpr int Right() const { return left + width; }   // exclusive
  constexpr int Bottom() const { return top + height; }  // exclusive
  constexpr bool operator==(const Rect&) const = default;
};

// Where the window first appears on the screen.
inline constexpr int kWindowLeft = 190;
inline constexpr int kWindowTop = 100;

// The board panel: ten cells of 14 pixels wide, fifteen high, plus 2 pixels of bevel each side.
inline constexpr int kCellSize = 14;
inline constexpr int kBevel = 2;
inline constexpr int kPanelWidth = 10 * kCellSize + 2 * kBevel;   // 144
inline constexpr int kPanelHeight = 15 * kCellSize + 2 * kBevel;  // 214
inline constexpr Rect kPanel{20, 15, kPanelWidth, kPanelHeight};

// The client area follows from the panel, as the window lays itself out.
inline constexpr int kClientWidth = kPanelWidth + 40;    // 184
inline constexpr int kClientHeight = kPanelHeight + 30;  // 244

// One line of the window's font, 13 pixels high: the score across the top, the credit across the
// bottom, with the panel between them.
inline constexpr int kLineHeight = 13;
inline constexpr Rect kScoreLabel{0, 0, kClientWidth, kLineHeight};
inline constexpr Rect kCreditLabel{0, kClientHeight - kLineHeight, kClientWidth, kLineHeight};

static_assert(kScoreLabel.Bottom() <= kPanel.top && kPanel.Bottom() <= kCreditLabel.top,
              "the labels do not overlap the board");

}  // namespace fallorix::layout
