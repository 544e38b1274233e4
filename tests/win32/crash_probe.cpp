// Crashes on purpose, to show that a crash in a test exe under Wine fails the test run.

int main() {
  volatile int* nowhere = nullptr;
  return *nowhere;
}
