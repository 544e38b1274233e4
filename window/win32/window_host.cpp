#include "window_host.h"

namespace fallorix::win32 {

WindowHost::~WindowHost() {
  DestroyHostWindow();
}

bool WindowHost::CreateHostWindow(const ClassSpec& classSpec, DWORD style, const wchar_t* caption,
                                  int x, int y, int width, int height, HWND parent) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(instance, classSpec.name, &wc)) {
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WindowHost::Route;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The game's icon is the exe's icon resource 1; the title bar and task bar show it, and an
    // exe built without it gets the system's default icon.
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hbrBackground = classSpec.background;
    wc.lpszClassName = classSpec.name;
    if (!RegisterClassExW(&wc)) return false;
  }
  // Route stores this object in the window during WM_NCCREATE, so hwnd_ is set from then on.
  return CreateWindowExW(0, classSpec.name, caption, style, x, y, width, height, parent, nullptr,
                         instance, this) != nullptr;
}

void WindowHost::DestroyHostWindow() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

LRESULT WindowHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd_, &ps);
      PaintClient(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintClient(reinterpret_cast<HDC>(wParam));
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

LRESULT CALLBACK WindowHost::Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* host = reinterpret_cast<WindowHost*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    host = static_cast<WindowHost*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    host->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
  }
  if (host == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result = host->HandleMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    host->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace fallorix::win32
