#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

void FuzzFailure(const char* what) {
  std::fprintf(stderr, "fuzz oracle failed: %s\n", what);
  std::abort();
}
