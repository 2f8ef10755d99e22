// The main of every test program: the tests run in the isolated environment.
#include <gmock/gmock.h>

#include "tests/support/IsolatedEnvironment.h"

int main(int argc, char** argv) {
  const IsolatedEnvironment environment;
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
