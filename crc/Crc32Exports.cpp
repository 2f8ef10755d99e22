// The 32-bit CRCs: the PCI Express / InfiniBand family, the dword-ordered Serial ATA and
// SAS CRCs, and WiMedia's CRC.
#include <array>

#include "crc/BitOrder.h"
#include "crc/CrcEngines.h"
#include "crc/CrcPath.h"
#include "crc/CrcTables.h"
#include "crc/ExportSupport.h"
#include "crc/ShiftRegister.h"
#include "crc/vxProtocols.h"

using namespace vx::crc;

namespace {

using DwordGroup = std::array<uint8_t, 4>;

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

constexpr FramePatch kEcrcPatch = FramePatch{}.Or(0, 0x01).Or(2, 0x40);
constexpr FramePatch kLocalIcrcPatch = FramePatch{}.Or(0, 0xF0).Assign(12, 0xFF);

// Header fields that may change in flight are taken as all ones.
constexpr FramePatch GlobalIcrcPatch() {
  constexpr std::array<uint32_t, 11> kVariantBytes{0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 15};
  FramePatch patch = FramePatch{}.Or(8, 0xF0);
  for (uint32_t index : kVariantBytes) patch = patch.Assign(index, 0xFF);
  return patch;
}
constexpr FramePatch kGlobalIcrcPatch = GlobalIcrcPatch();

// Whether every frame of `lengths` holds all the bytes `patch` changes.
constexpr bool HoldsEveryPatchedByte(const FrameLengths& lengths, const FramePatch& patch) {
  for (size_t i = 0; i < FramePatch::kBytes; ++i) {
    if (patch.Changes(i) && i >= lengths.shortest) return false;
  }
  return true;
}

// The link CRC of all but the CRC field (the frame's trailing bytes) of a frame whose fields
// `kPatch` overwrites first; the export's accepted lengths leave room for both.
template <ExportId kId, const FramePatch& kPatch>
int32_t PatchedLinkCrc32(uint8_t* bytes, uint32_t count) {
  constexpr uint32_t kFieldBytes = kFieldOf<kId>.lastBytes;
  static_assert(kFieldBytes > 0 && InfoOf(kId).lengths.shortest >= kFieldBytes);
  static_assert(HoldsEveryPatchedByte(InfoOf(kId).lengths, kPatch));
  if (!TakesFrame<kId>(bytes, count)) return 0;
  return ToResult(~PatchedCrc32Reflected<kPatch>(0xFFFFFFFF, FrameOf(bytes, count), count - kFieldBytes));
}

}  // namespace

extern "C" {

int32_t PCIExpressLCRC32(uint8_t* bytes, uint32_t count) {
  if (!TakesFrame<ExportId::PCIExpressLCRC32>(bytes, count)) return 0;
  return ToResult(LinkCrc32(FrameOf(bytes, count)));
}

int32_t PCIExpressECRC32(uint8_t* bytes, uint32_t count) {
  return PatchedLinkCrc32<ExportId::PCIExpressECRC32, kEcrcPatch>(bytes, count);
}

int32_t InfinibandLocalICRC32(uint8_t* bytes, uint32_t count) {
  return PatchedLinkCrc32<ExportId::InfinibandLocalICRC32, kLocalIcrcPatch>(bytes, count);
}

int32_t InfinibandGlobalICRC32(uint8_t* bytes, uint32_t count) {
  return PatchedLinkCrc32<ExportId::InfinibandGlobalICRC32, kGlobalIcrcPatch>(bytes, count);
}

int32_t SerialATACRC32(uint8_t* bytes, uint32_t count) {
  constexpr uint32_t kSeed = 0x52325032;
  if (!TakesFrame<ExportId::SerialATACRC32>(bytes, count)) return 0;
  if (FoldKernel fold = FastKernel(&FoldKernelSet::crc32Dwords, count)) {
    return ToResult(SwapBytes32(fold(kSeed, bytes, count, nullptr)));
  }
  uint32_t reg = kSeed;
  ForEachReversedDwordGroup(FrameOf(bytes, count),
                            [&reg](const DwordGroup& group) { reg = Crc32MsbFirst(reg, group); });
  return ToResult(SwapBytes32(reg));
}

int32_t SASCRC32(uint8_t* bytes, uint32_t count) {
  if (!TakesFrame<ExportId::SASCRC32>(bytes, count)) return 0;
  // The reversals cancel: every bit enters in the order of the reflected CRC-32.
  if (FastKernel(&FoldKernelSet::crc32Reflected, count) != nullptr)
    return ToResult(LinkCrc32(FrameOf(bytes, count)));
  ShiftRegister<32, 0x04C11DB7> reg(0xFFFFFFFF);
  ForEachReversedDwordGroup(FrameOf(bytes, count), [&reg](const DwordGroup& group) {
    reg.FeedWordMsbFirst(ReflectEachByte(LoadLittleEndian32(group.data())));
  });
  return ToResult(~ReflectEachByte(reg.value()));
}

int32_t WiMediaCRC(uint8_t* bytes, uint32_t count) {
  if (!TakesFrame<ExportId::WiMediaCRC>(bytes, count)) return 0;
  // Reversed bytes into a reflected register are the plain bytes into an MSB-first one,
  // whose register reversed is the reflected one.
  if (FoldKernel fold = FastKernel(&FoldKernelSet::crc32WiMedia, count)) {
    return ToResult(~fold(0xFFFFFFFF, bytes, count, nullptr));
  }
  const Table32& table = WiMediaTable();
  uint32_t reg = 0xFFFFFFFF;
  for (uint8_t byte : FrameOf(bytes, count)) reg = (reg >> 8) ^ table[(reg ^ Reflect8(byte)) & 0xFF];
  return ToResult(~reg);
}

}  // extern "C"
