#include "platform/win32/OleMemory.h"

#include <windows.h>

namespace platform::win32 {
namespace {

wchar_t* Wide(const char16_t* text) { return reinterpret_cast<wchar_t*>(const_cast<char16_t*>(text)); }

}  // namespace

char16_t* SystemAllocString(const char16_t* text, uint32_t length) {
  return reinterpret_cast<char16_t*>(::SysAllocStringLen(Wide(text), length));
}

uint32_t SystemStringLength(char16_t* text) { return ::SysStringLen(Wide(text)); }

void SystemFreeString(char16_t* text) { ::SysFreeString(Wide(text)); }

void* SystemTaskAlloc(size_t size) { return ::CoTaskMemAlloc(size); }

void SystemTaskFree(void* block) { ::CoTaskMemFree(block); }

}  // namespace platform::win32
