#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "memory_image.h"

namespace fallorix::win32::testing {

// A picture read back from GDI, as COLORREF values, row by row from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> data;

  COLORREF At(int x, int y) const { return data[static_cast<std::size_t>(y * width + x)]; }
};

// What a window paints into its client area when asked to print it (WM_PRINTCLIENT) into a
// 32-bit memory bitmap. Pixels it leaves alone keep the colour kUnpainted.
Pixels PrintClient(HWND hwnd);

// The pixels of an off-screen image.
Pixels ReadImage(const MemoryImage& image);

inline constexpr COLORREF kUnpainted = RGB(1, 2, 3);

std::string Hex(COLORREF color);

}  // namespace fallorix::win32::testing
