// Linked into every test exe of the Windows build: before anything else of the exe runs, it
// leaves the mark wine-run --test asks for, so that wine-run can tell an exe that ran and failed
// from one that Wine ended before it ever started. An exe started any other way would lose that
// retry without a word, so it refuses to run and says how to start it.

#include <windows.h>

namespace {

[[noreturn]] void Refuse(const char* why) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), why, lstrlenA(why), &written, nullptr);
  ExitProcess(2);
}

bool LeaveMark() {
  wchar_t path[MAX_PATH]{};
  const DWORD n = GetEnvironmentVariableW(L"FALLORIX_WINE_STARTED", path, MAX_PATH);
  if (n == 0) {
    Refuse(
        "this test exe runs only through tests/win32/wine-run --test DIR EXE [ARGS...], as the "
        "Windows build's ctest starts it\n");
  }
  if (n >= MAX_PATH) Refuse("FALLORIX_WINE_STARTED is longer than a Windows path\n");
  const HANDLE file =
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Refuse("the test exe cannot leave its start mark\n");
  CloseHandle(file);
  return true;
}

const bool kMarked = LeaveMark();

}  // namespace
