#pragma once
// The program's text as the system's wide strings: both are UTF-16, char16_t here and
// wchar_t there. The file layer's UTF-8 paths are converted through the program's text.
#include <string>

#include "platform/Text.h"

namespace platform::win32 {

std::wstring ToWide(VxStringView text);
std::wstring Utf8ToWide(std::string_view utf8);
VxString FromWide(std::wstring_view wide);

// The system's message for an error code (GetLastError), without its line end.
std::string SystemErrorText(unsigned long code);

}  // namespace platform::win32
