// BSTRs and the task allocator from the system, so that a string or block handed across the
// COM boundary is freed by the allocator that made it, whichever side frees it.
#include "platform/Com.h"
#include "platform/win32/OleMemory.h"

BSTR SysAllocStringLen(const char16_t* text, uint32_t length) {
  return platform::win32::SystemAllocString(text, length);
}

BSTR SysAllocString(const char16_t* text) {
  if (!text) return nullptr;
  uint32_t length = 0;
  while (text[length]) ++length;
  return platform::win32::SystemAllocString(text, length);
}

uint32_t SysStringLen(BSTR text) { return platform::win32::SystemStringLength(text); }

void SysFreeString(BSTR text) { platform::win32::SystemFreeString(text); }

void* CoTaskMemAlloc(size_t size) { return platform::win32::SystemTaskAlloc(size); }

void CoTaskMemFree(void* block) { platform::win32::SystemTaskFree(block); }
