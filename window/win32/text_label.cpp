/*
 * Draws the caption through GDI into the caller's device context, and turns changes of place or
 * text into invalid areas of the parent.
 */
#include "text_label.h"

namespace fallorix::win32 {

void TextLabel::Place(HWND parent, const RECT& bounds) {
  // Must run while parent_ and bounds_ still hold the old place, or the text drawn there would
  // stay.
  Invalidate();
  parent_ = parent;
  bounds_ = bounds;
  Invalidate();
}

void TextLabel::SetCaption(const std::wstring& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Invalidate();
}

void TextLabel::Paint(HDC dc, HFONT font) const {
  const HGDIOBJ oldFont = SelectObject(dc, font);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT r = bounds_;
  DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r,
            DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
}

void TextLabel::Invalidate() const {
  // InvalidateRect with a null window would invalidate all windows, so a label not yet placed
  // marks nothing.
  if (parent_ != nullptr) InvalidateRect(parent_, &bounds_, TRUE);
}

}  // namespace fallorix::win32
