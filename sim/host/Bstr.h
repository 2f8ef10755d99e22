#pragma once
// BSTR ownership on the host side: texts the add-in hands in become the host's to free,
// texts the host hands out are freshly allocated for the add-in to free.
#include <memory>

#include "platform/Com.h"
#include "platform/Text.h"

namespace sim {

struct BstrDeleter {
  void operator()(char16_t* text) const { SysFreeString(text); }
};
using OwnedBstr = std::unique_ptr<char16_t, BstrDeleter>;

inline OwnedBstr MakeBstr(VxStringView text) {
  return OwnedBstr(SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size())));
}

// The text of a BSTR the host only borrows; null reads as empty.
inline VxString BstrText(BSTR text) { return text ? VxString(text, SysStringLen(text)) : VxString(); }

// The text of a BSTR whose ownership was handed over to the host; the BSTR is freed.
inline VxString TakeBstr(BSTR text) {
  OwnedBstr owned(text);
  return BstrText(text);
}

}  // namespace sim
