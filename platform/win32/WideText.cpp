#include "platform/win32/WideText.h"

#include <windows.h>

namespace platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring ToWide(VxStringView text) { return std::wstring(text.begin(), text.end()); }

std::wstring Utf8ToWide(std::string_view utf8) { return ToWide(Utf8ToText(utf8)); }

VxString FromWide(std::wstring_view wide) { return VxString(wide.begin(), wide.end()); }

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.'))
    text.pop_back();
  if (text.empty()) return "system error " + std::to_string(code);
  return TextToUtf8(FromWide(text));
}

}  // namespace platform::win32
