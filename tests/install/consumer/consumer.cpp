// A decoder author's program in C++20: the installed vxProtocols through its C++ header, found
// with find_package or pkg-config.
#include <cstdio>
#include <span>
#include <string_view>
#include <type_traits>
#include <vxProtocols.hpp>

int main() {
  constexpr std::string_view digits = "123456789";
  const std::uint32_t crc = vxprotocols::PCIExpressLCRC32(std::as_bytes(std::span(digits)));
  // A writing export takes writable bytes only; its result is as wide as its checksum.
  std::byte header[16] = {};
  static_assert(std::is_same_v<decltype(vxprotocols::InfinibandLocalICRC32(header)), std::uint32_t>);
  static_assert(std::is_same_v<decltype(vxprotocols::SPI42DIP4(header)), std::uint8_t>);
  std::printf("PCIExpressLCRC32 %08X\n", static_cast<unsigned>(crc));
  return crc == 0x2639F4CBu ? 0 : 1;
}
