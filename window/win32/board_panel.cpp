#include "board_panel.h"

#include "panel_frame.h"

namespace fallorix::win32 {
namespace {

RECT ToRect(const layout::Rect& r) {
  return {r.left, r.top, r.Right(), r.Bottom()};
}

HBRUSH ShadeBrush(panel_frame::Shade shade) {
  return GetSysColorBrush(shade == panel_frame::Shade::Highlight ? COLOR_BTNHIGHLIGHT
                                                                 : COLOR_BTNSHADOW);
}

}  // namespace

BoardPanel::Canvas::Canvas(const BoardPanel& panel) : dc_(panel.paintDc_) {
  // Without a window dc_ stays null, so a caller must test Dc() before drawing.
  if (dc_ == nullptr && panel.Handle() != nullptr) {
    owned_ = panel.Handle();
    dc_ = GetDC(owned_);
  }
}

BoardPanel::Canvas::~Canvas() {
  // owned_ is set only when the context came from GetDC; one borrowed from a running paint belongs
  // to that paint and must not be released here.
  if (owned_ != nullptr && dc_ != nullptr) ReleaseDC(owned_, dc_);
}

bool BoardPanel::Create(HWND parent, const layout::Rect& bounds) {
  // The system erases the panel with its colour before a paint it asks for; the game's own
  // redraws paint over it directly and erase nothing.
  const ClassSpec classSpec{L"FallorixBoardPanel", GetSysColorBrush(COLOR_BTNFACE)};
  // The panel draws no caption: its text is the name a screen reader gives it.
  return CreateHostWindow(classSpec, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, L"Fallorix board",
                          bounds.left, bounds.top, bounds.width, bounds.height, parent);
}

void BoardPanel::SetBounds(const layout::Rect& bounds) {
  MoveWindow(Handle(), bounds.left, bounds.top, bounds.width, bounds.height, TRUE);
}

int BoardPanel::Width() const {
  RECT r{};
  GetClientRect(Handle(), &r);
  return r.right - r.left;
}

int BoardPanel::Height() const {
  RECT r{};
  GetClientRect(Handle(), &r);
  return r.bottom - r.top;
}

void BoardPanel::PaintClient(HDC dc) {
  const int width = Width();
  const int height = Height();
  for (const panel_frame::Edge& edge : panel_frame::Edges(width, height)) {
    const RECT r = ToRect(edge.rect);
    FillRect(dc, &r, ShadeBrush(edge.shade));
  }
  const RECT interior = ToRect(panel_frame::Interior(width, height));
  FillRect(dc, &interior, GetSysColorBrush(COLOR_BTNFACE));

  // The previous value is put back rather than null, so a paint nested inside onPainted leaves the
  // outer paint's context in place.
  const HDC outer = paintDc_;
  paintDc_ = dc;
  if (onPainted) onPainted();
  paintDc_ = outer;
}

LRESULT BoardPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // The main window sees every key, wherever the focus is.
      return SendMessageW(GetParent(Handle()), message, wParam, lParam);
    default:
      return WindowHost::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace fallorix::win32
