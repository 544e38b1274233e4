// Linked into every test exe of the Windows build: an unhandled crash ends the process with a
// failing exit code at once, instead of waiting on a debugger or a crash dialog.

#include <windows.h>

#include <cstdio>

namespace {

constexpr UINT kCrashExitCode = 3;

LONG WINAPI EndWithFailure(EXCEPTION_POINTERS* info) {
  std::fprintf(stderr, "unhandled exception 0x%08lx\n",
               static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode));
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), kCrashExitCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

const bool kInstalled = (SetUnhandledExceptionFilter(EndWithFailure), true);

}  // namespace
