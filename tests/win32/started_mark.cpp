// Linked into every test exe of the Windows build: before anything else of the exe runs, it
// leaves the mark wine-run asks for, so that wine-run can tell an exe that ran and failed from
// one that Wine ended before it ever started.

#include <windows.h>

namespace {

bool LeaveMark() {
  wchar_t path[MAX_PATH]{};
  const DWORD n = GetEnvironmentVariableW(L"FALLORIX_WINE_STARTED", path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  const HANDLE file =
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

const bool kMarked = LeaveMark();

}  // namespace
