/*
 * Captures what a window or off-screen image looks like, so that tests can compare exact colours.
 * Each reader sizes a canvas to its source, has the picture drawn or copied into it, then converts
 * the bitmap's memory into a Pixels value that outlives the canvas.
 */
#include "pixels.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace fallorix::win32::testing {
namespace {

// A top-down 32-bit DIB selected into a memory context; its pixels are read in place.
class DibCanvas {
 public:
  DibCanvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first in memory, the order Pixels::At indexes by.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    const HBRUSH fill = CreateSolidBrush(kUnpainted);
    FillRect(dc_, &all, fill);
    DeleteObject(fill);
  }
  ~DibCanvas() {
    // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }

  Pixels Read() const {
    // GDI may batch drawing calls; without the flush, bits_ could still lack the latest ones.
    GdiFlush();
    Pixels p{width_, height_, {}};
    p.data.resize(static_cast<std::size_t>(width_ * height_));
    const auto* src = static_cast<const std::uint32_t*>(bits_);
    for (std::size_t i = 0; i < p.data.size(); ++i) {
      const std::uint32_t v = src[i];  // 0x00RRGGBB
      // COLORREF keeps red in the low byte, so 0x00C80A1E becomes 0x001E0AC8, which is RGB(200,
      // 10, 30).
      p.data[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    return p;
  }

 private:
  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  void* bits_ = nullptr;
};

}  // namespace

Pixels PrintClient(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  DibCanvas canvas(client.right, client.bottom);
  // SendMessageW returns only once the window has handled the message, so the drawing precedes
  // Read.
  SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
  return canvas.Read();
}

Pixels ReadImage(const MemoryImage& image) {
  DibCanvas canvas(image.Width(), image.Height());
  BitBlt(canvas.Dc(), 0, 0, image.Width(), image.Height(), image.Dc(), 0, 0, SRCCOPY);
  return canvas.Read();
}

Pixels ReadWindow(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  DibCanvas canvas(client.right, client.bottom);
  const HDC dc = GetDC(hwnd);
  BitBlt(canvas.Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
  return canvas.Read();
}

std::string Hex(COLORREF color) {
  char text[16];
  // RGB(1, 2, 3) gives "#010203".
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color),
                GetBValue(color));
  return text;
}

}  // namespace fallorix::win32::testing
