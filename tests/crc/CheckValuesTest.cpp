// Known answers: the library against its check values, and the test's own reference CRC
// against published catalogue values before it is trusted as a yardstick elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "crc/CheckValues.h"
#include "crc/ExportList.h"
#include "tests/crc/ExportCalls.h"
#include "tests/crc/ReferenceCrc.h"

namespace {

using crctest::AsBytes;
using vx::crc::CheckValue;

class CheckValueTest : public testing::TestWithParam<CheckValue> {};

TEST_P(CheckValueTest, GivesTheKnownResultAndBuffer) {
  const CheckValue& check = GetParam();
  const crctest::CallResult call = crctest::CallExport(check.name, AsBytes(check.input));
  EXPECT_EQ(call.result, check.result);
  const std::string_view expected = check.bufferAfter.empty() ? check.input : check.bufferAfter;
  EXPECT_EQ(std::string(call.buffer.begin(), call.buffer.end()), std::string(expected));
}

INSTANTIATE_TEST_SUITE_P(Exports, CheckValueTest, testing::ValuesIn(vx::crc::kCheckValues),
                         [](const testing::TestParamInfo<CheckValue>& info) { return std::string(info.param.name); });

TEST(CheckValueTable, CoversEveryExportOnce) {
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) {
    int seen = 0;
    for (const CheckValue& check : vx::crc::kCheckValues) seen += check.name == info.name ? 1 : 0;
    EXPECT_EQ(seen, 1) << info.name;
  }
}

struct CatalogueEntry {
  const char* name;
  crctest::CrcModel model;
  uint64_t check;
};

class ReferenceModelTest : public testing::TestWithParam<CatalogueEntry> {};

TEST_P(ReferenceModelTest, MatchesThePublishedCheckValue) {
  EXPECT_EQ(crctest::ModelCrc(GetParam().model, AsBytes(vx::crc::kCheckDigits)), GetParam().check);
}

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
                         [](const testing::TestParamInfo<CatalogueEntry>& info) { return std::string(info.param.name); });

}  // namespace
