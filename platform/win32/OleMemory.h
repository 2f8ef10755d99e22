#pragma once
// The system's string and task allocators (oleaut32, ole32) in the program's types. A header
// of its own because platform/Com.h, which names its functions as the system does, cannot be
// included beside <windows.h>.
#include <cstddef>
#include <cstdint>

namespace platform::win32 {

char16_t* SystemAllocString(const char16_t* text, uint32_t length);
uint32_t SystemStringLength(char16_t* text);
void SystemFreeString(char16_t* text);
void* SystemTaskAlloc(size_t size);
void SystemTaskFree(void* block);

}  // namespace platform::win32
