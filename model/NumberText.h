#pragma once
// Numbers typed by users into command arguments and the Debug page.
#include <cstdint>
#include <span>

#include "platform/Text.h"

// Decimal, 0x hexadecimal or leading-0 octal, with an optional sign and surrounding blanks or
// tabs. False for empty text, stray characters or a magnitude above 0xFFFFFFFF.
bool ParseNumberText(VxStringView text, int64_t& value);

// Hexadecimal with an optional 0x prefix and surrounding blanks or tabs, up to 16 digits.
bool ParseHexText(VxStringView text, uint64_t& value);

// The value of a hexadecimal digit (either case); -1 for any other character.
int HexDigitValue(char16_t c);

// "%02x" per byte from the last to the first: a little-endian value, most significant first.
VxString HexBytesLastToFirst(std::span<const uint8_t> bytes);
