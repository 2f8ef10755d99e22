// Known answers: the library against its check values, and the test's own reference CRC
// against published catalogue values before it is trusted as a yardstick elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crc/CheckValues.h"
#include "crc/ExportList.h"
#include "tests/crc/ExportCalls.h"
#include "tests/crc/ReferenceCrc.h"
#include "tests/support/RowNames.h"

namespace {

using crctest::AsBytes;
using vx::crc::CheckValue;

class CheckValueTest : public testing::TestWithParam<CheckValue> {};

// CallExport hands the export a copy of the input, so the returned value and whatever bytes the
// export rewrote in its frame can both be checked while the table row stays as it was.
TEST_P(CheckValueTest, GivesTheKnownResultAndBuffer) {
  const CheckValue& check = GetParam();
  const crctest::CallResult call = crctest::CallExport(check.name, AsBytes(check.input));
  EXPECT_EQ(call.result, check.result);
  // An empty bufferAfter stands for a frame the export leaves alone, and the input itself is then
  // the expectation. A row for an export that rewrites its frame has to give the whole buffer,
  // since the comparison below covers length as well as content.
  const std::string_view expected = check.bufferAfter.empty() ? check.input : check.bufferAfter;
  EXPECT_EQ(std::string(call.buffer.begin(), call.buffer.end()), std::string(expected));
}

INSTANTIATE_TEST_SUITE_P(Exports, CheckValueTest, testing::ValuesIn(vx::crc::kCheckValues),
                         NamedRow<&CheckValue::name>());

// A count of 0 means an export without a known answer, a count of 2 a repeated row. The walk
// starts from kExports, so a row whose name no export has goes unnoticed here; it fails in
// CheckValueTest instead, where CallExport throws for a name that is not linked.
TEST(CheckValueTable, CoversEveryExportOnce) {
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) {
    int seen = 0;
    for (const CheckValue& check : vx::crc::kCheckValues) seen += check.name == info.name ? 1 : 0;
    EXPECT_EQ(seen, 1) << info.name;
  }
}

// Short frames whose answers were worked out bit by bit from the algorithm definitions, apart
// from the library's tables and the test's reference models: the empty frame, single bits,
// the bits that decide what is covered, and the fields that the exports overwrite.
struct SmallFrame {
  // Serves twice: CallExport looks the export up by it, and it forms the first part of the test
  // name.
  const char* name;
  std::vector<uint8_t> before;
  uint32_t result;
  // The complete frame expected after the call, written out even when nothing changes. Unlike
  // bufferAfter in the check values, an empty list here means an empty frame.
  std::vector<uint8_t> after;
};

// gtest finds this overload through the namespace of SmallFrame, so it has to stay in the same
// one. Without it a failing row would be shown as the raw bytes of the struct, pointers included.
void PrintTo(const SmallFrame& frame, std::ostream* out) {
  *out << frame.name << " on " << frame.before.size() << " bytes";
}

class SmallFrameTest : public testing::TestWithParam<SmallFrame> {};

TEST_P(SmallFrameTest, GivesTheWorkedOutResultAndBuffer) {
  const SmallFrame& frame = GetParam();
  const crctest::CallResult call = crctest::CallExport(frame.name, frame.before);
  // gtest prints the two integers in decimal; the extra message repeats the expected value in hex,
  // the form in which the table has it.
  EXPECT_EQ(call.result, frame.result) << std::hex << frame.result;
  EXPECT_EQ(call.buffer, frame.after);
}

// Some rows are easy to follow by hand. CSIXVerticalParity on 12 34 56 78 is 0x1234 ^ 0x5678 =
// 0x444C, inverted to 0xBBB3. CANCRC15 on 0x20 takes the bits 001 and ends on the polynomial,
// 0x4599; on 0x80 it takes 100, so two more shifts follow, giving 0x4EAB and then 0x58CF. The
// FlexRay rows without input give back the start value, 0xFEDCBA for A and 0xABCDEF for B.
const SmallFrame kSmallFrames[] = {
    {"AdvancedSwitchingHeaderCRC", {0, 0, 0, 0, 0, 0, 0, 0}, 0x08, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"AdvancedSwitchingHeaderCRC", {0, 0, 0, 0x01, 0, 0, 0, 0}, 0x05, {0, 0, 0, 0x01, 0, 0, 0, 0}},
    // Byte 7 is covered only while the low seven bits of byte 3 are not all zero.
    {"AdvancedSwitchingHeaderCRC", {0, 0, 0, 0, 0, 0, 0, 0x80}, 0x08, {0, 0, 0, 0, 0, 0, 0, 0x80}},
    {"AdvancedSwitchingHeaderCRC", {0, 0, 0, 0x01, 0, 0, 0, 0x80}, 0x54, {0, 0, 0, 0x01, 0, 0, 0, 0x80}},
    {"AdvancedSwitchingHeaderCRC", {0, 0x01, 0, 0, 0, 0, 0, 0}, 0x66, {0, 0x01, 0, 0, 0, 0, 0, 0}},
    {"CANCRC15", {0x80}, 0x58CF, {0x80}},
    {"CANCRC15", {0x20}, 0x4599, {0x20}},
    {"CANCRC15", {0x00, 0x00, 0x02}, 0x0000, {0x00, 0x00, 0x02}},
    {"CANCRC15", {0x00, 0x02, 0x02}, 0x01BF, {0x00, 0x02, 0x02}},
    {"CSIXVerticalParity", {0x12, 0x34}, 0xEDCB, {0x12, 0x34}},
    {"CSIXVerticalParity", {0x12, 0x34, 0x56, 0x78}, 0xBBB3, {0x12, 0x34, 0x56, 0x78}},
    {"FlexRayCRC11", {}, 0x01A, {}},
    {"FlexRayCRC11", {0x80}, 0x77A, {0x80}},
    {"FlexRayCRC11", {0x00, 0x00, 0x80}, 0x7CD, {0x00, 0x00, 0x80}},
    {"FlexRayCRC11", {0x00, 0x00, 0x08}, 0x76A, {0x00, 0x00, 0x08}},
    {"FlexRayCRC24_A", {}, 0xFEDCBA, {}},
    {"FlexRayCRC24_A", {0x80}, 0x90AA36, {0x80}},
    {"FlexRayCRC24_B", {}, 0xABCDEF, {}},
    {"FlexRayCRC24_B", {0x80}, 0x605660, {0x80}},
    {"Infiniband16bCRC", {}, 0x0000, {}},
    {"Infiniband16bCRC", {0x00}, 0x60F6, {0x00}},
    {"PCIExpressLCRC16", {0x01}, 0xC1ED, {0x01}},
    {"PCIExpressLCRC32", {}, 0x00000000, {}},
    {"PCIExpressLCRC32", {0x00}, 0x8DEF02D2, {0x00}},
    {"PCIExpressLCRC32", {0x80}, 0xAD6CBA3F, {0x80}},
    {"PCIExpressECRC32", {0, 0, 0, 0}, 0x00000000, {0x01, 0, 0x40, 0}},
    {"PCIExpressECRC32", {0, 0, 0, 0, 0}, 0x1BDF05A5, {0x01, 0, 0x40, 0, 0}},
    {"InfinibandLocalICRC32",
     std::vector<uint8_t>(13, 0),
     0x34D7FF70,
     {0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}},
    {"InfinibandGlobalICRC32",
     std::vector<uint8_t>(16, 0),
     0x3AE9B1C5,
     {0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF}},
    {"LPCSwapNibbles", {}, 0, {}},
    {"RapidIOCCITT", {}, 0xFFFF, {}},
    {"RapidIOCCITT", {0xAB}, 0xE1F0, {0x00}},
    {"RapidIOCCITT", {0xAB, 0x80}, 0x8C87, {0x00, 0x80}},
    {"SASCRC32", {0, 0, 0, 0}, 0x1CDF4421, {0, 0, 0, 0}},
    {"SASCRC32", {0x80, 0, 0, 0}, 0x27691DCC, {0x80, 0, 0, 0}},
    {"SerialATACRC32", {0x00}, 0x10359433, {0x00}},
    {"SerialATACRC32", {0x80}, 0xFED5985A, {0x80}},
    {"SerialATACRC32", {0, 0, 0, 0x80}, 0x0D087295, {0, 0, 0, 0x80}},
    {"SPI42DIP4", {0x00}, 0x0, {0x0F}},
    {"SPI42DIP4", {0, 0, 0, 0, 0, 0}, 0xF, {0, 0, 0, 0, 0, 0x0F}},
    {"WiMediaCRC", {}, 0x00000000, {}},
    {"WiMediaCRC", {0x00}, 0xD202EF8D, {0x00}},
    {"WiMediaCRC", {0x80}, 0xA505DF1B, {0x80}},
    {"WiMediaCRC", {0x01}, 0x3FBA6CAD, {0x01}},
};

INSTANTIATE_TEST_SUITE_P(Exports, SmallFrameTest, testing::ValuesIn(kSmallFrames),
                         [](const testing::TestParamInfo<SmallFrame>& info) {
                           // gtest wants unique names within a suite, and an export has several
                           // rows here, so the row index is appended: the first CANCRC15 row
                           // becomes CANCRC15_5. Inserting a row renumbers the tests after it.
                           return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

struct CatalogueEntry {
  const char* name;
  crctest::CrcModel model;
  uint64_t check;
};

class ReferenceModelTest : public testing::TestWithParam<CatalogueEntry> {};

// No export is called here. A failure points at ModelCrc or at a catalogue row, and puts in doubt
// the tests that compare against the model.
TEST_P(ReferenceModelTest, MatchesThePublishedCheckValue) {
  EXPECT_EQ(crctest::ModelCrc(GetParam().model, AsBytes(vx::crc::kCheckDigits)), GetParam().check);
}

// Neighbouring rows differ in few parameters, so a failure narrows down the cause. BZIP2 and MPEG2
// differ only in the final XOR, and 0xFC891918 ^ 0xFFFFFFFF is indeed 0x0376E6E7; the two 24-bit
// FlexRay rows differ only in the start value.
constexpr CatalogueEntry kCatalogue[] = {
    {"CRC32_ISO_HDLC", {32, 0x04C11DB7, 0xFFFFFFFF, true, true, 0xFFFFFFFF}, 0xCBF43926},
    {"CRC32_BZIP2", {32, 0x04C11DB7, 0xFFFFFFFF, false, false, 0xFFFFFFFF}, 0xFC891918},
    {"CRC32_MPEG2", {32, 0x04C11DB7, 0xFFFFFFFF, false, false, 0}, 0x0376E6E7},
    {"CRC16_IBM_3740", {16, 0x1021, 0xFFFF, false, false, 0}, 0x29B1},
    {"CRC16_KERMIT", {16, 0x1021, 0, true, true, 0}, 0x2189},
    {"CRC15_CAN", {15, 0x4599, 0, false, false, 0}, 0x059E},
    {"CRC11_FLEXRAY", {11, 0x385, 0x1A, false, false, 0}, 0x5A3},
    {"CRC24_FLEXRAY_A", {24, 0x5D6DCB, 0xFEDCBA, false, false, 0}, 0x7979BD},
    {"CRC24_FLEXRAY_B", {24, 0x5D6DCB, 0xABCDEF, false, false, 0}, 0x1F23B8},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, ReferenceModelTest, testing::ValuesIn(kCatalogue),
                         NamedRow<&CatalogueEntry::name>());

}  // namespace
