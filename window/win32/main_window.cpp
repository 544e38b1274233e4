#include "main_window.h"

#include <stdexcept>

#include "board_painting.h"
#include "key_map.h"
#include "layout.h"
#include "texts.h"
#include "wide_text.h"

namespace fallorix::win32 {
namespace {

// A fixed frame with a close box and a minimise box, no maximise box.
constexpr DWORD kWindowStyle =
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
  AdjustWindowRect(&frame, kWindowStyle, FALSE);
  SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void FlashUntilSeen(HWND window, FlashWindowFunction flash) {
  FLASHWINFO request{sizeof request, window, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
  flash(&request);
}

MainWindow::MainWindow(RandomSource& random)
    : game_(*this, random), font_(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) {
  const std::wstring title = Widen(layout::kTitle);
  const ClassSpec classSpec{L"FallorixMainWindow", GetSysColorBrush(COLOR_BTNFACE)};
  boardPanel_.onPainted = [this] { PaintBoard(); };
  if (!CreateHostWindow(classSpec, kWindowStyle, title.c_str(), layout::kWindowLeft,
                        layout::kWindowTop, 0, 0, nullptr) ||
      !boardPanel_.Create(Handle(), layout::kPanel)) {
    throw std::runtime_error("Fallorix cannot open its window: is there a display to show it on?");
  }
  LayOut();
}

MainWindow::~MainWindow() {
  DestroyHostWindow();
}

void MainWindow::LayOut() {
  lineHeight_ = LineHeight(Handle(), font_);
  boardPanel_.SetBounds(layout::kPanel);
  SetClientSize(Handle(), layout::kClientWidth, layout::kClientHeight);
  scoreLabel_.SetCaption(Widen(ScoreCaption(0)));
  creditLabel_.SetCaption(Widen(layout::kCredit));
  PlaceLabels();
}

void MainWindow::OnKey(WPARAM wParam) {
  if (const auto key = GameKey(wParam)) game_.KeyDown(*key);
}

void MainWindow::OnFallTimer() {
  game_.Tick();
}

// A game that ends while the player is in another program leaves the keyboard there: the box does
// not ask for the foreground, which a program in the background is not given anyway, and the
// game asks for attention instead.
void MainWindow::OpenGameOverBox() {
  if (GetForegroundWindow() != Handle() && askForAttention) askForAttention(Handle());
  MessageBoxW(Handle(), gameOverText_.c_str(), Widen(layout::kTitle).c_str(), MB_OK);
  game_.MessageDismissed();
}

void MainWindow::PaintBoard() {
  const BoardPanel::Canvas canvas(boardPanel_);
  if (canvas.Dc() == nullptr) return;
  win32::PaintBoard(canvas.Dc(), boardPanel_.Width(), boardPanel_.Height(), game_.State());
}

void MainWindow::StartCountdown(int ms) {
  // Setting the timer again restarts its countdown; the fall timer above decides when to.
  if (SetTimer(Handle(), kFallTimerId, static_cast<UINT>(ms), nullptr) == 0) ReportNoTimer();
}

// A box runs a message loop of its own, and a tick from it must not run inside the rules call
// that failed: the box opens once that call has returned.
void MainWindow::ReportNoTimer() {
  PostMessageW(Handle(), kNoTimerBoxMessage, 0, 0);
}

void MainWindow::StopCountdown() {
  KillTimer(Handle(), kFallTimerId);
}

void MainWindow::SetScoreCaption(const std::string& caption) {
  scoreLabel_.SetCaption(Widen(caption));
}

// The box opens from the window's message handling once the tick that ended the game has
// returned; the rules ignore the ticks and keys that reach them while it is up.
void MainWindow::ShowMessage(const std::string& text) {
  gameOverText_ = Widen(text);
  PostMessageW(Handle(), kGameOverBoxMessage, 0, 0);
}

void MainWindow::Redraw() {
  PaintBoard();
}

void MainWindow::PlaceLabels() {
  RECT client{};
  GetClientRect(Handle(), &client);
  scoreLabel_.Place(Handle(), {0, 0, client.right, lineHeight_});
  creditLabel_.Place(Handle(), {0, client.bottom - lineHeight_, client.right, client.bottom});
}

void MainWindow::PaintClient(HDC dc) {
  scoreLabel_.Paint(dc, font_);
  creditLabel_.Paint(dc, font_);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PRINTCLIENT: {
      // A print has no erase before it, as a paint has.
      RECT client{};
      GetClientRect(Handle(), &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return WindowHost::HandleMessage(message, wParam, lParam);
    }
    case WM_SIZE:
      PlaceLabels();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // The player first sees the window when it is visible and not minimised; after a minimised
      // start that is when it is first restored. The rules start only the first game.
      const LRESULT result = WindowHost::HandleMessage(message, wParam, lParam);
      if (IsWindowVisible(Handle()) && !IsIconic(Handle())) game_.StartFirstGame();
      return result;
    }
    case WM_KEYDOWN:
      OnKey(wParam);
      return 0;
    case WM_SYSKEYDOWN:
      // With Alt held the keys arrive as system keys; the game ignores Alt, and the system still
      // gets them for its own shortcuts such as Alt+F4.
      OnKey(wParam);
      return WindowHost::HandleMessage(message, wParam, lParam);
    case WM_TIMER:
      if (wParam == kFallTimerId) OnFallTimer();
      return 0;
    case kGameOverBoxMessage:
      OpenGameOverBox();
      return 0;
    case kNoTimerBoxMessage:
      MessageBoxW(Handle(), L"Not enough timers available", Widen(layout::kTitle).c_str(),
                  MB_OK | MB_ICONERROR);
      return 0;
    default:
      return WindowHost::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace fallorix::win32
