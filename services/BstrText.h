#pragma once
// Texts across the COM boundary: a BSTR handed to the host is the host's to free, one that
// the host hands back is copied and freed here.
#include "platform/Com.h"
#include "platform/Text.h"

inline BSTR NewBstr(VxStringView text) {
  return SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()));
}

// Copies the BSTR's characters (none for null) and frees it.
inline VxString TakeBstr(BSTR text) {
  VxString copy = text ? VxString(text, SysStringLen(text)) : VxString();
  SysFreeString(text);
  return copy;
}
