#pragma once

#include <windows.h>

#include <string>

namespace fallorix::win32 {

// A line of text centred in a band of its parent window. It has no window of its own: the parent
// paints it, and a new caption or place marks its band for the parent's next paint.
class TextLabel {
 public:
  void Place(HWND parent, const RECT& bounds);
  void SetCaption(const std::wstring& caption);
  const std::wstring& Caption() const { return caption_; }
  const RECT& Bounds() const { return bounds_; }

  void Paint(HDC dc, HFONT font) const;

 private:
  void Invalidate() const;

  HWND parent_ = nullptr;
  RECT bounds_{};
  std::wstring caption_;
};

}  // namespace fallorix::win32
