#pragma once

#include <windows.h>

#include <functional>

#include "layout.h"
#include "window_host.h"

namespace fallorix::win32 {

// A plain panel in the classic look (raised outer bevel, lowered inner bevel, button-face
// interior) that lets its owner paint on top each time it has painted itself.
class BoardPanel : public WindowHost {
 public:
  // What the panel and its owner draw on: inside the paint cycle the paint's own device context,
  // outside it the window's device context, released with this object.
  class Canvas {
   public:
    explicit Canvas(const BoardPanel& panel);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC Dc() const { return dc_; }

   private:
    HWND owned_ = nullptr;
    HDC dc_ = nullptr;
  };

  BoardPanel() = default;
  ~BoardPanel() { DestroyHostWindow(); }

  bool Create(HWND parent, const layout::Rect& bounds);
  void SetBounds(const layout::Rect& bounds);
  int Width() const;
  int Height() const;

  // Runs after the bevels and the background are painted, so what it draws stays visible.
  std::function<void()> onPainted;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintClient(HDC dc) override;

  HDC paintDc_ = nullptr;
};

}  // namespace fallorix::win32
