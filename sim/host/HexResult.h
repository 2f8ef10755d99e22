#pragma once
// An HRESULT as the host's messages show it: 0x80004005.
#include <cstdio>
#include <string>

#include "platform/Com.h"

namespace sim {

inline std::string HexResult(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace sim
