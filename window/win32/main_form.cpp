#include "main_form.h"

#include <stdexcept>

#include "board_painting.h"
#include "key_codes.h"
#include "layout.h"
#include "texts.h"
#include "wide_text.h"

namespace fallorix::win32 {
namespace {

// A fixed frame with a close box and a minimise box, no maximise box.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

int LineHeight(HWND hwnd, HFONT font) {
  const HDC dc = GetDC(hwnd);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight > 0 ? tm.tmHeight : layout::kLineHeight;
}

void SetClientSize(HWND hwnd, int width, int height) {
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, kFormStyle, FALSE);
  SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TfrmMain::TfrmMain(RandomSource& random)
    : game_(*this, random), font_(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) {
  const std::wstring title = Widen(layout::kTitle);
  const ClassSpec classSpec{L"TfrmMain", GetSysColorBrush(COLOR_BTNFACE)};
  pnl.OnPainted = [this] { pnlPainted(); };
  if (!CreateHostWindow(classSpec, kFormStyle, title.c_str(), layout::kFormLeft, layout::kFormTop, 0, 0,
                        nullptr) ||
      !pnl.Create(Handle(), layout::kPanel)) {
    throw std::runtime_error("Fallorix cannot open its window: is there a display to show it on?");
  }
  FormCreate();
}

TfrmMain::~TfrmMain() {
  DestroyHostWindow();
}

void TfrmMain::FormCreate() {
  lineHeight_ = LineHeight(Handle(), font_);
  pnl.SetBounds(layout::kPanel);
  SetClientSize(Handle(), layout::kClientWidth, layout::kClientHeight);
  lb.SetCaption(Widen(ScoreCaption(0)));
  Label1.SetCaption(Widen(layout::kCredit));
  PlaceLabels();
}

// The form becomes visible once per run; after a minimised start that is when the player first
// restores it, so the first game waits for that.
void TfrmMain::FormShow() {
  game_.NewGame();
}

void TfrmMain::FormKeyDown(WPARAM wParam) {
  if (const auto key = GameKey(wParam)) game_.KeyDown(*key);
}

// The game-over box runs a message loop of its own inside a tick; a tick must not start inside
// another.
void TfrmMain::tmrTimer() {
  if (inTick_) return;
  inTick_ = true;
  game_.Tick();
  inTick_ = false;
}

void TfrmMain::pnlPainted() {
  const TZelkPanel::Canvas canvas(pnl);
  if (canvas.Dc() != nullptr) PaintBoard(canvas.Dc(), pnl.Width(), pnl.Height(), game_.State());
}

void TfrmMain::StartCountdown(int ms) {
  // Setting the timer again restarts its countdown; the fall timer above decides when to.
  if (SetTimer(Handle(), kFallTimerId, static_cast<UINT>(ms), nullptr) == 0) {
    MessageBoxW(Handle(), L"Not enough timers available", Widen(layout::kTitle).c_str(),
                MB_OK | MB_ICONERROR);
  }
}

void TfrmMain::StopCountdown() {
  KillTimer(Handle(), kFallTimerId);
}

void TfrmMain::SetScoreCaption(const std::string& caption) {
  lb.SetCaption(Widen(caption));
}

void TfrmMain::ShowMessage(const std::string& text) {
  MessageBoxW(Handle(), Widen(text).c_str(), Widen(layout::kTitle).c_str(), MB_OK);
}

void TfrmMain::Redraw() {
  pnlPainted();
}

void TfrmMain::PlaceLabels() {
  RECT client{};
  GetClientRect(Handle(), &client);
  lb.Place(Handle(), {0, 0, client.right, lineHeight_});
  Label1.Place(Handle(), {0, client.bottom - lineHeight_, client.right, client.bottom});
}

void TfrmMain::PaintClient(HDC dc) const {
  lb.Paint(dc, font_);
  Label1.Paint(dc, font_);
}

LRESULT TfrmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(Handle(), &ps);
      PaintClient(dc);
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      RECT client{};
      GetClientRect(Handle(), &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      PaintClient(dc);
      return 0;
    }
    case WM_SIZE:
      PlaceLabels();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const LRESULT result = WindowHost::HandleMessage(message, wParam, lParam);
      if (!shown_ && IsWindowVisible(Handle()) && !IsIconic(Handle())) {
        shown_ = true;
        FormShow();
      }
      return result;
    }
    case WM_KEYDOWN:
      FormKeyDown(wParam);
      return 0;
    case WM_SYSKEYDOWN:
      // With Alt held the keys arrive as system keys; the game ignores Alt, and the system still
      // gets them for its own shortcuts such as Alt+F4.
      FormKeyDown(wParam);
      return WindowHost::HandleMessage(message, wParam, lParam);
    case WM_TIMER:
      if (wParam == kFallTimerId) tmrTimer();
      return 0;
    default:
      return WindowHost::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace fallorix::win32
