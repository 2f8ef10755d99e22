#pragma once
// The program's one text type (UTF-16, as the platform's wide string) and its conversions.
#include <string>
#include <string_view>

using VxString = std::u16string;
using VxStringView = std::u16string_view;

// Invalid UTF-8 (bad lead or continuation bytes, overlong forms, surrogates, values above
// U+10FFFF, a truncated sequence) becomes U+FFFD for each bad sequence.
VxString Utf8ToText(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string TextToUtf8(VxStringView text);

// Texts that the system treats as 8-bit characters: each char widened / each char16_t's low byte.
VxString WidenLatin1(std::string_view bytes);
std::string NarrowLowBytes(VxStringView text);

// Literal helper for ASCII text in code: T("abc") is a VxString.
inline VxString T(const char16_t* text) { return VxString(text); }
