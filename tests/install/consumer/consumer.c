/* A decoder author's program in C: links the installed vxProtocols through pkg-config. */
#include <stdio.h>
#include <vxProtocols.h>

int main(void) {
  uint8_t digits[] = "123456789";
  const uint32_t crc = (uint32_t)SerialATACRC32(digits, 9);
  printf("SerialATACRC32 %08X\n", (unsigned)crc);
  return crc == 0xE2854060u ? 0 : 1;
}
