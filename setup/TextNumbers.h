#pragma once
// Numbers read from document texts the way the platform's 32-bit standard conversions read
// them: leading whitespace, an optional sign, then digits up to the first other character
// (0 when there are none). Base 16 accepts a "0x" prefix.
#include <cstdint>

#include "platform/Text.h"

// A negative number wraps around; a value beyond 32 bits gives 0xFFFFFFFF.
uint32_t TextToUnsigned(VxStringView text, int base);
// A value beyond 32 bits gives the nearest limit.
int32_t TextToSigned(VxStringView text);
