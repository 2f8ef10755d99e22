#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

VxString FuzzText(const uint8_t* data, size_t size, bool wide) {
  VxString text;
  if (wide) {
    for (size_t i = 0; i + 1 < size; i += 2) {
      text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
  } else {
    text.assign(data, data + size);
  }
  return text;
}

void FuzzFailure(const char* what) {
  std::fprintf(stderr, "fuzz oracle failed: %s\n", what);
  std::abort();
}
