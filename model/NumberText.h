#pragma once
// Register values written as text for the Debug page and the register trace (the numbers read
// from text are platform/TextNumbers.h's).
#include <cstdint>
#include <span>

#include "platform/Text.h"

// "%02x" per byte from the last to the first: a little-endian value, most significant first.
VxString HexBytesLastToFirst(std::span<const uint8_t> bytes);
