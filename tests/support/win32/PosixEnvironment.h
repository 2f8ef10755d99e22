#pragma once
// The POSIX environment calls the tests use (setenv, unsetenv, mkdtemp), on the Windows C
// library: the Windows build includes this header in every test source.
#include <direct.h>
#include <stdlib.h>
#include <string.h>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && getenv(name)) return 0;
  // An empty value would remove the variable.
  return _putenv_s(name, *value ? value : " ") == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }

inline char* mkdtemp(char* pattern) {
  if (_mktemp_s(pattern, strlen(pattern) + 1) != 0) return nullptr;
  return _mkdir(pattern) == 0 ? pattern : nullptr;
}
