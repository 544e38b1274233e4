#pragma once

#include <windows.h>

namespace fallorix::win32 {

// A window whose messages go to a C++ object: the object registers its window class on first
// use, creates the window, and sees every message in HandleMessage from WM_NCCREATE on.
class WindowHost {
 public:
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  HWND Handle() const { return hwnd_; }

 protected:
  struct ClassSpec {
    const wchar_t* name;
    // The brush the system erases the client area with; a system colour brush is never freed.
    HBRUSH background;
  };

  WindowHost() = default;
  ~WindowHost();

  // Returns false when the system refuses the class or the window.
  bool CreateHostWindow(const ClassSpec& classSpec, DWORD style, const wchar_t* caption, int x,
                        int y, int width, int height, HWND parent);
  void DestroyHostWindow();

  // Sees every message; what it passes on here paints the client area through PaintClient, on
  // WM_PAINT into the paint's own device context and on WM_PRINTCLIENT into the one given, and
  // leaves the rest to the system.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void PaintClient(HDC) {}

 private:
  static LRESULT CALLBACK Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

}  // namespace fallorix::win32
