// vxProtocols.hpp against the list of exports: each function on the span its export's use
// asks for, with an unsigned result of its width, giving the C export's answer.
#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "crc/CheckValues.h"
#include "crc/ExportList.h"
#include "vxProtocols.hpp"

namespace {

using vx::crc::kKeepsFrame;
using vx::crc::kWritesFrame;

template <int Bits>
using ResultOfWidth =
    std::conditional_t<(Bits > 16), uint32_t, std::conditional_t<(Bits > 8), uint16_t, uint8_t>>;

// Per export: a reading export takes a span of const bytes, a writing one only a writable
// span, and the result type follows the width.
#define VX_CHECK_DECLARATION(name, bits, result, use, ...)                                              \
  template <class Frame>                                                                                \
  concept name##Takes = requires(Frame frame) {                                                         \
    vxprotocols::name(frame);                                                                           \
  };                                                                                                    \
  static_assert(name##Takes<std::span<std::byte>>);                                                     \
  static_assert(name##Takes<std::span<const std::byte>> == (use == kKeepsFrame), #name);                \
  static_assert(std::same_as<decltype(vxprotocols::name(std::span<std::byte>{})), ResultOfWidth<bits>>, \
                #name);
VX_CHECKSUM_EXPORTS(VX_CHECK_DECLARATION)
#undef VX_CHECK_DECLARATION

using CallOnSpan = uint32_t (*)(std::span<std::byte> frame);

#define VX_CALL_ON_SPAN(name, ...) \
  [](std::span<std::byte> frame) -> uint32_t { return vxprotocols::name(frame); },
constexpr CallOnSpan kCalls[] = {VX_CHECKSUM_EXPORTS(VX_CALL_ON_SPAN)};
#undef VX_CALL_ON_SPAN

TEST(CppHeader, GivesTheKnownAnswersAndWritesAsTheCExport) {
  for (const vx::crc::CheckValue& check : vx::crc::kCheckValues) {
    const vx::crc::ExportInfo* info = vx::crc::FindExport(check.name);
    ASSERT_NE(info, nullptr);
    std::vector<std::byte> frame(check.input.size());
    std::memcpy(frame.data(), check.input.data(), frame.size());
    EXPECT_EQ(kCalls[info - vx::crc::kExports.data()](frame), check.result) << check.name;
    const std::string_view expected = check.bufferAfter.empty() ? check.input : check.bufferAfter;
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()), expected)
        << check.name;
  }
}

TEST(CppHeader, ReadingExportsTakeConstFrames) {
  const std::string digits = "123456789";
  const auto frame = std::as_bytes(std::span(digits));
  EXPECT_EQ(vxprotocols::PCIExpressLCRC32(frame), 0x2639F4CBu);
  EXPECT_EQ(vxprotocols::CANCRC15(frame), 0x42CF);
  EXPECT_EQ(vxprotocols::PCIExpressLCRC32(frame.first(0)), 0u);  // no bytes: the CRC of nothing
  EXPECT_EQ(vxprotocols::SASCRC32(frame), 0u);                   // 9 bytes: outside the limits
}

}  // namespace
