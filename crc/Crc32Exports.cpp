// The 32-bit CRCs: the PCI Express / InfiniBand family, the dword-ordered Serial ATA and
// SAS CRCs, and WiMedia's CRC.
#include <array>

#include "crc/BitOrder.h"
#include "crc/CrcEngines.h"
#include "crc/CrcTables.h"
#include "crc/ExportSupport.h"
#include "crc/ShiftRegister.h"
#include "crc/vxProtocols.h"

using namespace vx::crc;

namespace {

using DwordGroup = std::array<uint8_t, 4>;

// The trailing four bytes of these frames hold the CRC itself.
constexpr uint32_t kCrcFieldBytes = 4;

uint32_t LinkCrc32(std::span<const uint8_t> bytes) { return ~Crc32Reflected(0xFFFFFFFF, bytes); }

// Every group of four bytes with its byte order reversed, without copying the frame; a
// short last group is padded with zero bytes first.
template <class Visit>
void ForEachReversedDwordGroup(std::span<const uint8_t> bytes, Visit visit) {
  size_t i = 0;
  for (; bytes.size() - i >= 4; i += 4) visit(DwordGroup{bytes[i + 3], bytes[i + 2], bytes[i + 1], bytes[i]});
  if (i == bytes.size()) return;
  DwordGroup padded{};
  for (size_t k = 0; i + k < bytes.size(); ++k) padded[k] = bytes[i + k];
  visit(DwordGroup{padded[3], padded[2], padded[1], padded[0]});
}

// The shortest frames that hold every field the ICRCs overwrite.
constexpr uint32_t kLocalIcrcShortest = 13;
constexpr uint32_t kGlobalIcrcShortest = 16;

// Header fields that may change in flight are taken as all ones.
constexpr std::array<uint32_t, 11> kGlobalIcrcVariantBytes{0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 15};

}  // namespace

extern "C" {

int32_t PCIExpressLCRC32(uint8_t* bytes, uint32_t count) {
  if (!HasFrame(bytes, count)) return 0;
  return ToResult(LinkCrc32(FrameOf(bytes, count)));
}

int32_t PCIExpressECRC32(uint8_t* bytes, uint32_t count) {
  // Shorter frames have no room for the CRC field.
  if (!HasFrame(bytes, count) || count < kCrcFieldBytes) return 0;
  bytes[0] |= 0x01;
  bytes[2] |= 0x40;
  return ToResult(LinkCrc32(FrameOf(bytes, count - kCrcFieldBytes)));
}

int32_t InfinibandLocalICRC32(uint8_t* bytes, uint32_t count) {
  if (!HasFrame(bytes, count) || count < kLocalIcrcShortest) return 0;
  bytes[0] |= 0xF0;
  bytes[12] = 0xFF;
  return ToResult(LinkCrc32(FrameOf(bytes, count - kCrcFieldBytes)));
}

int32_t InfinibandGlobalICRC32(uint8_t* bytes, uint32_t count) {
  if (!HasFrame(bytes, count) || count < kGlobalIcrcShortest) return 0;
  bytes[8] |= 0xF0;
  for (uint32_t index : kGlobalIcrcVariantBytes) bytes[index] = 0xFF;
  return ToResult(LinkCrc32(FrameOf(bytes, count - kCrcFieldBytes)));
}

int32_t SerialATACRC32(uint8_t* bytes, uint32_t count) {
  if (!HasFrame(bytes, count) || count == 0) return 0;
  uint32_t reg = 0x52325032;
  ForEachReversedDwordGroup(FrameOf(bytes, count),
                            [&reg](const DwordGroup& group) { reg = Crc32MsbFirst(reg, group); });
  return ToResult(SwapBytes32(reg));
}

int32_t SASCRC32(uint8_t* bytes, uint32_t count) {
  if (!HasFrame(bytes, count) || count == 0 || count % 4 != 0) return 0;
  ShiftRegister<32, 0x04C11DB7> reg(0xFFFFFFFF);
  ForEachReversedDwordGroup(FrameOf(bytes, count), [&reg](const DwordGroup& group) {
    reg.FeedWordMsbFirst(ReflectEachByte(LoadLittleEndian32(group.data())));
  });
  return ToResult(~ReflectEachByte(reg.value()));
}

int32_t WiMediaCRC(uint8_t* bytes, uint32_t count) {
  if (!HasFrame(bytes, count)) return 0;
  const Table32& table = WiMediaTable();
  uint32_t reg = 0xFFFFFFFF;
  for (uint8_t byte : FrameOf(bytes, count)) reg = (reg >> 8) ^ table[(reg ^ Reflect8(byte)) & 0xFF];
  return ToResult(~reg);
}

}  // extern "C"
