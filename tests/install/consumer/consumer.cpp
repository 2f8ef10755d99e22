// A decoder author's program in C++: links the installed vxProtocols through find_package.
#include <vxProtocols.h>

#include <cstdio>

int main() {
  uint8_t digits[] = "123456789";
  const auto crc = static_cast<uint32_t>(PCIExpressLCRC32(digits, 9));
  std::printf("PCIExpressLCRC32 %08X\n", static_cast<unsigned>(crc));
  return crc == 0x2639F4CBu ? 0 : 1;
}
