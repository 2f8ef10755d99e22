/*
 * Tests two kinds of block data: recognizer patterns, stored by group and recognizer, and stimulus
 * memory, stored by lane. A pattern is written as one 96-byte block, and the writing module
 * decides the group. Stimulus data needs an order: select lanes by mask, send the data in blocks,
 * then write the last index. The probe's own accessors then show where the bytes ended up.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "tests/support/ProbeBus.h"

namespace simprobe_test {
namespace {

// An image that is all 0xFFFF but for nibble 0 of word 0 (the last table of the block).
std::vector<uint8_t> ImageNarrowingByteZeroLowNibble() {
  // Six words of eight nibbles with a 16-bit table each make 96 bytes. Tables run from the highest
  // word and nibble down, high byte first, so word 0 nibble 0 sits at offset 94 and reads 0x8000.
  std::vector<uint8_t> image(96, 0xFF);
  image[94] = 0x80;
  image[95] = 0x00;
  return image;
}

TEST(SimProbeRecognizers, PatternsBelongToTheGroupOfTheWritingModule) {
  ProbeBench bench;
  ASSERT_TRUE(bench.Bus(kModuleY).WriteBytes(49, ImageNarrowingByteZeroLowNibble()));
  ASSERT_TRUE(bench.Bus(kModuleW).WriteBytes(48, std::vector<uint8_t>(96, 0xFF)));

  EXPECT_EQ(bench.probe->RecognizerImage(2, 1), ImageNarrowingByteZeroLowNibble());
  // Registers 48 to 51 stand for recognizers 0 to 3, and module Y is group 2, so register 49
  // arrives as group 2, recognizer 1.
  EXPECT_EQ(bench.probe->RecognizerTable(2, 1, 0, 0), 0x8000);
  EXPECT_EQ(bench.probe->RecognizerTable(2, 1, 0, 1), 0xFFFF);
  EXPECT_EQ(bench.probe->RecognizerTable(2, 1, 5, 7), 0xFFFF);
  EXPECT_EQ(bench.probe->RecognizerWriteCount(2, 1), 1u);
  EXPECT_EQ(bench.probe->RecognizerWriteCount(0, 0), 1u);
  EXPECT_TRUE(bench.probe->RecognizerImage(0, 1).empty());
  EXPECT_TRUE(bench.probe->RecognizerImage(2, 0).empty());
  // There is no group 4; asking for it answers an empty image.
  EXPECT_TRUE(bench.probe->RecognizerImage(4, 0).empty());

  // Word 5 nibble 7 is the first table of the block.
  std::vector<uint8_t> image(96, 0);
  image[0] = 0x12;
  image[1] = 0x34;
  ASSERT_TRUE(bench.Bus(kModuleZ).WriteBytes(51, image));
  EXPECT_EQ(bench.probe->RecognizerTable(3, 3, 5, 7), 0x1234);
  EXPECT_EQ(bench.Bus(kModuleZ).ReadBytes(51, 2), (std::vector<uint8_t>{0x12, 0x34}));
}

TEST(SimProbeRecognizers, TriggerWordReadsBack) {
  ProbeBench bench;
  auto bus = bench.Bus();
  ASSERT_TRUE(bus.Write(65, 0xAAAA, 2));
  EXPECT_EQ(bus.Read(65, 2), 0xAAAAu);
  EXPECT_EQ(bench.probe->TriggerWord(), 0xAAAA);
}

TEST(SimProbeStimulus, LaneMemoryFilledInBlocksWithItsLastIndex) {
  ProbeBench bench;
  auto bus = bench.Bus();
  std::vector<uint8_t> image(600);
  // The values wrap after 255, so the pattern repeats every 256 bytes.
  std::iota(image.begin(), image.end(), 0);
  // Physical lane 5: low half, bit position B(5) = 2.
  ASSERT_TRUE(bus.Write(115, 1u << 2));
  EXPECT_EQ(bus.Read(115), 0x04u);
  // The 600 bytes go out as blocks of 256, 256 and 88, and each is appended to the selected lane.
  for (size_t at = 0; at < image.size(); at += 256) {
    const size_t end = std::min(image.size(), at + 256);
    ASSERT_TRUE(bus.WriteBytes(149, std::vector<uint8_t>(image.begin() + at, image.begin() + end)));
  }
  // An index covers two bytes, so 600 bytes end at index 299.
  ASSERT_TRUE(bus.Write(151, 299, 2));
  EXPECT_EQ(bench.probe->StimulusMemory(5), image);
  EXPECT_EQ(bench.probe->StimulusLastIndex(5), 299);
  // Lane 13 has the same bit position as lane 5 but belongs to the high register 114, so it must
  // stay empty.
  EXPECT_TRUE(bench.probe->StimulusMemory(13).empty());

  // Selecting the lane again starts it afresh; 118/119 clear lanes.
  ASSERT_TRUE(bus.Write(115, 1u << 2));
  EXPECT_TRUE(bench.probe->StimulusMemory(5).empty());
  ASSERT_TRUE(bus.Write(114, 1u << 0));  // lane 9
  ASSERT_TRUE(bus.WriteBytes(148, {0xBC, 1}));
  ASSERT_TRUE(bus.Write(150, 0, 2));
  EXPECT_EQ(bench.probe->StimulusMemory(9), (std::vector<uint8_t>{0xBC, 1}));
  ASSERT_TRUE(bus.Write(118, 0xFF));
  EXPECT_TRUE(bench.probe->StimulusMemory(9).empty());
}

TEST(SimProbeStimulus, MemoryKeepsAtMost4096BytesPerLane) {
  ProbeBench bench;
  auto bus = bench.Bus();
  ASSERT_TRUE(bus.Write(114, 0x50));  // lanes 8 and 12: B(0) = 4, B(4) = 6
  // Both selected lanes receive each block. Seventeen blocks are 4352 bytes, and the last 256 find
  // no room.
  for (int block = 0; block < 17; ++block) ASSERT_TRUE(bus.WriteBytes(148, std::vector<uint8_t>(256, 0x4A)));
  EXPECT_EQ(bench.probe->StimulusMemory(8).size(), 4096u);
  EXPECT_EQ(bench.probe->StimulusMemory(12).size(), 4096u);
}

}  // namespace
}  // namespace simprobe_test
