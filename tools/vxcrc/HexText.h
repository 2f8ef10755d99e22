#pragma once
// Bytes as hex text: "12 34 ab", "1234ab" or any mix; whitespace only between bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vxcrc {

// The bytes, or nullopt with `error` naming what is wrong and where.
std::optional<std::vector<uint8_t>> ParseHex(std::string_view text, std::string& error);

// "00 01 ab"
std::string FormatHexBytes(std::span<const uint8_t> bytes);

// "0x" and as many upper-case digits as `bits` needs (at least one).
std::string FormatResult(uint32_t value, int bits);

}  // namespace vxcrc
