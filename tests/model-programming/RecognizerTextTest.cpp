#include "model/Recognizers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(PatternBytes, PairsOfDigitsBlanksAndSingleDigits) {
  const struct {
    const char16_t* text;
    Bytes bytes;
  } cases[] = {
      {u"0A1B", {0x0A, 0x1B}},
      {u"0A 1B", {0x0A, 0x1B}},
      {u"A 1B", {0x0A, 0x1B}},
      {u"ABC", {0xAB, 0x0C}},
      {u"  ff  ", {0xFF}},
      {u"", {}},
      {u"   ", {}},
      {u"F", {0x0F}},
      // Characters that are not hexadecimal end the token's value.
      {u"G1 1G zz", {0x00, 0x01, 0x00}},
      {u"\u00e9\u4e2d", {0x00}},
      {u"0x12", {0x00, 0x12}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadPatternBytes(c.text, 24), c.bytes) << TextToUtf8(c.text);
}

TEST(PatternBytes, StopAtTheLimit) {
  VxString text;
  for (int i = 0; i < 30; ++i) text += u"12";
  EXPECT_EQ(ReadPatternBytes(text, 24).size(), 24u);
  EXPECT_EQ(ReadPatternBytes(text, 0).size(), 0u);
}

// A text that ends right after a first digit must not be read past its end: take a view
// into a larger buffer so that the character behind the end is a digit.
TEST(PatternBytes, NeverReadBehindTheText) {
  const VxString buffer = u"123456";
  EXPECT_EQ(ReadPatternBytes(VxStringView(buffer).substr(0, 3), 24), (Bytes{0x12, 0x03}));
  EXPECT_EQ(ReadPatternBytes(VxStringView(buffer).substr(0, 1), 24), (Bytes{0x01}));
}

TEST(PatternBytes, PairedUntilEitherTextEnds) {
  const std::vector<PatternByte> pairs = PairPatternBytes(u"11 22 33", u"FF 0F", 24);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].data, 0x11);
  EXPECT_EQ(pairs[0].mask, 0xFF);
  EXPECT_EQ(pairs[1].data, 0x22);
  EXPECT_EQ(pairs[1].mask, 0x0F);
  EXPECT_TRUE(PairPatternBytes(u"", u"FF", 24).empty());
}

TEST(TriggerOutWord, RepeatsIntoTheFieldsOfWideGroups) {
  std::array<std::array<bool, 4>, 4> triggers{};
  triggers[0][1] = triggers[0][3] = true;
  EXPECT_EQ(TriggerOutWord(4, triggers), 0xAAAA);
  EXPECT_EQ(TriggerOutWord(2, triggers), 0x00AA);
  EXPECT_EQ(TriggerOutWord(1, triggers), 0x000A);
  triggers[1][0] = true;  // group 1 is in use only with step 1
  triggers[2][2] = true;
  EXPECT_EQ(TriggerOutWord(4, triggers), 0xAAAA);
  EXPECT_EQ(TriggerOutWord(2, triggers), 0x44AA);
  EXPECT_EQ(TriggerOutWord(1, triggers), 0x041A);
}

}  // namespace
