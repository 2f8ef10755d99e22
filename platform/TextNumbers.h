#pragma once
// Numbers read from text. Each reader is one rule, used wherever the program reads a number
// that way; the rules differ on purpose (what they skip, which signs and prefixes they take,
// what overflow and a stray character do), so a caller picks the rule its text follows.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Text.h"

// The value of a digit in bases up to 36 (0-9, then a-z or A-Z); -1 for any other character.
int DigitValue(char16_t c);
// The value of a hexadecimal digit (either case); -1 for any other character.
int HexDigitValue(char16_t c);

// The standard conversions (string-to-unsigned and string-to-long of 32 bits): leading white
// space (space, tab, LF, VT, FF, CR), an optional sign, in base 16 an optional "0x" or "0X"
// that counts only when a hexadecimal digit follows it, then the digits up to the first other
// character, which ends the number; no digits give 0.
// Unsigned: a negative number wraps around; a magnitude beyond 32 bits gives 0xFFFFFFFF.
uint32_t ReadStandardUnsigned(VxStringView text, int base);
// Signed: a value beyond 32 bits gives the nearest limit.
int32_t ReadStandardSigned(VxStringView text, int base = 10);

// A "%d" field from `at` on: leading white space as above, an optional sign, then at least
// one decimal digit up to the first other character; `at` moves past it. False without a
// digit (`at` and `value` then unchanged); a value beyond 32 bits gives the nearest limit.
bool ReadFormattedDecimal(VxStringView text, size_t& at, int32_t& value);

// A number typed as a command argument: the whole text, blanks and tabs around it allowed, an
// optional sign, then decimal, "0x" hexadecimal or leading-0 octal digits. False for empty
// text, a stray character or a magnitude above 0xFFFFFFFF; `value` is then unchanged.
bool ReadCommandNumber(VxStringView text, int64_t& value);

// A hexadecimal field: the whole text, blanks and tabs around it allowed, an optional "0x",
// then 1 to 16 hexadecimal digits. False otherwise; `value` is then unchanged.
bool ReadHexField(VxStringView text, uint64_t& value);

// A decimal count at the start of a line: leading blanks and tabs, then decimal digits up to
// the first other character; no digits give 0, and a value above INT32_MAX gives INT32_MAX.
uint32_t ReadLeadingDecimal(std::string_view text);

// A hexadecimal token: an optional "0x" when more follows, then hexadecimal digits up to the
// first other character, of whose value the low 8 bits are kept; no digits give 0.
uint8_t ReadHexLowByte(std::string_view token);

// A whole decimal number: an optional '-', at least one digit and nothing else (no blanks, no
// '+'); false for anything else or a value outside the type, `value` then unchanged.
bool ReadWholeDecimal(std::string_view text, int32_t& value);
bool ReadWholeDecimal(std::string_view text, int64_t& value);
bool ReadWholeDecimal(VxStringView text, int32_t& value);
