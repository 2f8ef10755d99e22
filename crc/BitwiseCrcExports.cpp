// The bit-serial checksums: Advanced Switching header CRC, CAN CRC-15 and the FlexRay CRCs.
#include <array>

#include "crc/CrcPath.h"
#include "crc/ExportSupport.h"
#include "crc/ShiftRegister.h"
#include "crc/vxProtocols.h"

using namespace vx::crc;

namespace {

// The header fields in the order the CRC takes them; bytes 4..7 only count when the low
// seven bits of byte 3 are not all zero.
std::array<uint8_t, 7> AdvancedSwitchingCrcInput(const uint8_t* header) {
  std::array<uint8_t, 7> v{};
  if ((header[3] & 0x7F) != 0) {
    v[0] = header[7];
    v[1] = header[6];
    v[2] = header[5];
    v[3] = header[4];
  }
  v[4] = header[3];
  v[5] = header[2];
  v[6] = header[1] & 7;
  return v;
}

// The fast path's register after whole bytes: folded where the kernel takes the frame,
// a table lookup a byte where it is too short.
template <unsigned Width, uint32_t Poly>
uint32_t FastFeed(FoldKernel fold, uint32_t init, const uint8_t* bytes, uint32_t count) {
  if (fold != nullptr) return fold(init, bytes, count, nullptr);
  uint32_t reg = init;
  for (uint32_t i = 0; i < count; ++i) reg = TableFeed<Width, Poly>::FeedMsbFirst(reg, bytes[i]);
  return reg;
}

bool OnFastPath() { return ActiveFoldKernels() != nullptr; }

constexpr uint32_t kFlexRay11Init = 0x1A;

// The FlexRay CRC-11 register after its two whole bytes is linear in them: the initial value's
// share and each byte's, looked up side by side instead of one after the other.
struct LeadShares {
  uint16_t init;
  std::array<std::array<uint16_t, 256>, 2> bytes;
};

constexpr LeadShares kFlexRay11Lead = [] {
  LeadShares shares{};
  ShiftRegister<11, 0x385> init(kFlexRay11Init);
  init.FeedMsbFirst(0);
  init.FeedMsbFirst(0);
  shares.init = static_cast<uint16_t>(init.value());
  for (int v = 0; v < 256; ++v) {
    ShiftRegister<11, 0x385> first(0);
    first.FeedMsbFirst(static_cast<uint8_t>(v));
    first.FeedMsbFirst(0);
    shares.bytes[0][v] = static_cast<uint16_t>(first.value());
    ShiftRegister<11, 0x385> second(0);
    second.FeedMsbFirst(static_cast<uint8_t>(v));
    shares.bytes[1][v] = static_cast<uint16_t>(second.value());
  }
  return shares;
}();

template <ExportId kId, uint32_t Init>
int32_t FlexRayCrc24(const uint8_t* bytes, uint32_t count) {
  if (!TakesFrame<kId>(bytes, count)) return 0;
  if (OnFastPath()) {
    return ToResult(
        FastFeed<24, 0x5D6DCB>(FastKernel(&FoldKernelSet::crc24FlexRay, count), Init, bytes, count));
  }
  ShiftRegister<24, 0x5D6DCB> reg(Init);
  for (uint32_t i = 0; i < count; ++i) reg.FeedMsbFirst(bytes[i]);
  return ToResult(reg.value());
}

}  // namespace

extern "C" {

int32_t AdvancedSwitchingHeaderCRC(uint8_t* header, uint32_t count) {
  constexpr int kCoveredBits = 51;
  if (!TakesFrame<ExportId::AdvancedSwitchingHeaderCRC>(header, count)) return 0;
  const std::array<uint8_t, 7> v = AdvancedSwitchingCrcInput(header);
  ShiftRegister<7, 0x6D> reg(0x7F);
  for (int i = 0; i < kCoveredBits / 8; ++i) reg.FeedLsbFirst(v[i]);
  reg.FeedLsbFirst(v[kCoveredBits / 8], kCoveredBits % 8);
  return ToResult(reg.value());
}

int32_t CANCRC15(uint8_t* bytes, uint32_t count) {
  // Bit 14 of the stream decides how much of the last byte belongs to the frame.
  constexpr uint32_t kFlagBit = 14;
  if (!TakesFrame<ExportId::CANCRC15>(bytes, count)) return 0;
  const bool flag = count > kFlagBit / 8 && (bytes[kFlagBit / 8] & (0x80 >> (kFlagBit % 8))) != 0;
  const int lastBits = flag ? 7 : 3;
  if (OnFastPath()) {
    const uint32_t reg =
        FastFeed<15, 0x4599>(FastKernel(&FoldKernelSet::crc15Can, count - 1), 0, bytes, count - 1);
    return ToResult(TableFeed<15, 0x4599>::FeedMsbFirst(reg, bytes[count - 1], lastBits));
  }
  ShiftRegister<15, 0x4599> reg(0);
  for (uint32_t i = 0; i + 1 < count; ++i) reg.FeedMsbFirst(bytes[i]);
  reg.FeedMsbFirst(bytes[count - 1], lastBits);
  return ToResult(reg.value());
}

int32_t FlexRayCRC11(uint8_t* bytes, uint32_t count) {
  // Bytes from the third on carry header bits only in their high nibble.
  constexpr uint32_t kWholeBytes = 2;
  if (!TakesFrame<ExportId::FlexRayCRC11>(bytes, count)) return 0;
  if (OnFastPath() && count >= kWholeBytes) {
    using Feed = TableFeed<11, 0x385>;
    uint32_t reg =
        uint32_t{kFlexRay11Lead.init} ^ kFlexRay11Lead.bytes[0][bytes[0]] ^ kFlexRay11Lead.bytes[1][bytes[1]];
    uint32_t i = kWholeBytes;
    // The kernel packs the high nibbles of two bytes into one.
    const uint32_t nibblePairs = (count - kWholeBytes) / 2;
    if (FoldKernel fold = FastKernel(&FoldKernelSet::crc11FlexRay, nibblePairs)) {
      reg = fold(reg, bytes + kWholeBytes, nibblePairs, nullptr);
      i += 2 * nibblePairs;
    }
    for (; i < count; ++i) reg = Feed::FeedMsbFirst(reg, bytes[i], 4);
    return ToResult(reg);
  }
  ShiftRegister<11, 0x385> reg(kFlexRay11Init);
  for (uint32_t i = 0; i < count; ++i) reg.FeedMsbFirst(bytes[i], i < kWholeBytes ? 8 : 4);
  return ToResult(reg.value());
}

int32_t FlexRayCRC24_A(uint8_t* bytes, uint32_t count) {
  return FlexRayCrc24<ExportId::FlexRayCRC24_A, 0xFEDCBA>(bytes, count);
}

int32_t FlexRayCRC24_B(uint8_t* bytes, uint32_t count) {
  return FlexRayCrc24<ExportId::FlexRayCRC24_B, 0xABCDEF>(bytes, count);
}

}  // extern "C"
