// The main of the window tests: the isolated environment of every test program, the
// offscreen platform, and one widget application made before any test runs, as a host
// application with its own windows would have it.
#include <gmock/gmock.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/IsolatedEnvironment.h"

int main(int argc, char** argv) {
  const IsolatedEnvironment environment;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
