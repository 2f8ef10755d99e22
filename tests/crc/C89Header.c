/* vxProtocols.h as a C89 program sees it (compiled with -std=c89 -pedantic-errors). */
#include <vxProtocols.h>

int main(void) {
  uint8_t digits[9] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  uint32_t crc = (uint32_t)PCIExpressLCRC32(digits, 9);
  return crc == 0x2639F4CBUL ? 0 : 1;
}
