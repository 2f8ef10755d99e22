/*
 * Checks the tables that describe which bit patterns a recognizer accepts. A 32-bit word holds
 * eight nibbles, each with a 16-bit table that has one bit per nibble value. Adding a field
 * narrows the tables of the nibbles it masks, and a recognizer passes fields to its words and lays
 * all tables out as a register image. A refused field must leave the word as it was.
 */
#include <gtest/gtest.h>

#include "setup/CvxPktPattRsc.h"
#include "setup/CvxTamberEventRcg.h"

namespace {

// Bit n of the table is set if nibble value n is accepted, that is if n & m equals v, or differs
// from it when equal is false. With v 8 and m 8 the values 8 to 15 pass, which gives 0xFF00.
struct MatchCase {
  bool equal;
  uint32_t v;
  uint32_t m;
  uint16_t table;
};

constexpr MatchCase kMatchCases[] = {
    {true, 0x5, 0xF, 0x0020},   // exactly 5
    {false, 0x5, 0xF, 0xFFDF},  // anything but 5
    {true, 0x0, 0x8, 0x00FF},   // high bit clear: 0..7
    {false, 0x0, 0x8, 0xFF00}, {true, 0x8, 0x8, 0xFF00},
    {true, 0x1, 0x3, 0x2222},  // low bits 01: 1, 5, 9, 13
    {true, 0x0, 0x0, 0xFFFF},  // no mask bits: anything
    {false, 0x0, 0x0, 0x0000}, {true, 0xF, 0xF, 0x8000},
};

TEST(PatternWord, MatchTables) {
  for (const auto& c : kMatchCases) {
    SCOPED_TRACE(testing::Message() << "equal " << c.equal << " v " << c.v << " m " << c.m);
    EXPECT_EQ(CvxPktPattRsc::Match(c.equal, c.v, c.m), c.table);
  }
}

TEST(PatternWord, ResetWordAcceptsEverything) {
  CvxPktPattRsc32 word;
  EXPECT_EQ(word.GetBitWidth(), 32);
  EXPECT_EQ(word.GetNibbleCount(), 8);
  EXPECT_EQ(word.GetBoundIndex(), -1);
  EXPECT_EQ(word.GetUsedMask(), 0u);
  for (int n = 0; n < 8; ++n) EXPECT_EQ(word.GetNibbleTable(n), 0xFFFF);
  // A nibble outside the word gives 0, a table that accepts nothing, as opposed to the 0xFFFF of
  // an open nibble.
  EXPECT_EQ(word.GetNibbleTable(8), 0);
  EXPECT_EQ(word.GetNibbleTable(-1), 0);
}

TEST(PatternWord, FieldsNarrowTheirNibblesAndMayNotOverlap) {
  CvxPktPattRsc32 word;
  // The arguments are index, first bit, width, equal, value and mask. Value 0xA5 at bit 0 puts 5
  // in nibble 0 and 0xA in nibble 1.
  EXPECT_TRUE(word.AddField(2, 0, 8, true, 0xA5, 0xFF));
  EXPECT_TRUE(word.AddField(2, 8, 8, true, 0x3C, 0xF0));
  EXPECT_EQ(word.GetBoundIndex(), 2);
  // 0xFF from the first field and 0xF0 shifted by 8 from the second.
  EXPECT_EQ(word.GetUsedMask(), 0xF0FFu);
  EXPECT_EQ(word.GetNibbleTable(0), 1 << 5);
  EXPECT_EQ(word.GetNibbleTable(1), 1 << 0xA);
  EXPECT_EQ(word.GetNibbleTable(2), 0xFFFF);  // masked out
  EXPECT_EQ(word.GetNibbleTable(3), 1 << 3);

  EXPECT_FALSE(word.AddField(2, 4, 8, true, 0, 0xFF));  // overlaps both
  EXPECT_TRUE(word.AddField(2, 4, 8, true, 0x12, 0));   // no mask bits: nothing to overlap
  EXPECT_EQ(word.GetUsedMask(), 0xF0FFu);
  EXPECT_EQ(word.GetNibbleTable(1), 1 << 0xA);

  EXPECT_FALSE(word.AddField(3, 16, 8, true, 0, 0xFF));  // bound to another index
  // Index -1 is accepted although the word is bound to 2. The field demands a low nibble other
  // than 0, so only bit 0 leaves the table: 0xFFFE.
  EXPECT_TRUE(word.AddField(-1, 16, 8, false, 0x00, 0x0F));
  EXPECT_EQ(word.GetNibbleTable(4), 0xFFFE);
  EXPECT_EQ(word.GetNibbleTable(5), 0xFFFF);

  word.Reset();
  EXPECT_EQ(word.GetBoundIndex(), -1);
  EXPECT_EQ(word.GetUsedMask(), 0u);
  EXPECT_EQ(word.GetNibbleTable(0), 0xFFFF);
}

TEST(PatternWord, ValueBitsOutsideMaskAndWidthAreIgnored) {
  CvxPktPattRsc32 word;
  EXPECT_TRUE(word.AddField(0, 4, 4, true, 0xF7, 0xF3));  // width 4 keeps v 7, m 3
  EXPECT_EQ(word.GetUsedMask(), 0x30u);
  // Of value 7 only the bits under mask 3 count, which leaves 3.
  EXPECT_EQ(word.GetNibbleTable(1), CvxPktPattRsc::Match(true, 3, 3));
  // Width 32 needs care, since shifting a 32-bit value by 32 is undefined in C++.
  EXPECT_TRUE(word.AddField(0, 0, 32, true, 0, 0xFFFFFF00u));  // a full-width field
  EXPECT_EQ(word.GetUsedMask(), 0xFFFFFF30u);
}

TEST(PatternWord, WordRefusesPositionsThatCannotBeShifted) {
  CvxPktPattRsc32 word;
  EXPECT_FALSE(word.AddField(0, -1, 8, true, 0, 0xFF));
  EXPECT_FALSE(word.AddField(0, 32, 8, true, 0, 0xFF));
  EXPECT_FALSE(word.AddField(0, 0, 33, true, 0, 0xFF));
  EXPECT_FALSE(word.AddField(0, 0, -1, true, 0, 0xFF));
  EXPECT_EQ(word.GetUsedMask(), 0u);
}

TEST(Recognizer, FieldsGoToTheirWordAndMustFit) {
  CvxTamberEventRcg recognizer(6);
  EXPECT_EQ(recognizer.GetWordCount(), 6);
  // 6 words of 8 nibbles with 2 bytes each make 96.
  EXPECT_EQ(recognizer.GetImageSize(), 96);
  EXPECT_TRUE(recognizer.AddField(1, 0, 8, true, 0xFF, 0xFF));
  EXPECT_TRUE(recognizer.AddField(1, 8, 8, true, 0x00, 0xFF));
  EXPECT_FALSE(recognizer.AddField(1, 4, 8, true, 0x00, 0xFF));  // overlap
  EXPECT_TRUE(recognizer.AddField(1, 4, 8, true, 0x00, 0x00));
  // Bit 28 plus width 8 ends at 36; the range is checked even though the mask is empty.
  EXPECT_FALSE(recognizer.AddField(1, 28, 8, true, 0x00, 0x00));  // beyond 32 bits
  EXPECT_FALSE(recognizer.AddField(6, 0, 8, true, 0x00, 0xFF));   // no such word
  EXPECT_FALSE(recognizer.AddField(-1, 0, 8, true, 0x00, 0xFF));
  // The sum of these two exceeds the int range, so the range check must not depend on it.
  EXPECT_FALSE(recognizer.AddField(0, 0x7FFFFFFF, 0x7FFFFFFF, true, 0, 0xFF));
  ASSERT_NE(recognizer.GetWord(1), nullptr);
  EXPECT_EQ(recognizer.GetWord(1)->GetBoundIndex(), 1);
  EXPECT_EQ(recognizer.GetWord(1)->GetUsedMask(), 0xFFFFu);
  EXPECT_EQ(recognizer.GetWord(0)->GetUsedMask(), 0u);
  EXPECT_EQ(recognizer.GetWord(6), nullptr);
}

TEST(Recognizer, ResetImageIsAllOnes) {
  CvxTamberEventRcg recognizer(6);
  recognizer.AddField(0, 0, 8, true, 0x12, 0xFF);
  recognizer.ResetPattern();
  const auto image = recognizer.GetRegisterImage();
  ASSERT_EQ(image.size(), 96u);
  // Open nibbles have table 0xFFFF, hence two bytes of 0xFF each.
  for (uint8_t byte : image) EXPECT_EQ(byte, 0xFF);
}

TEST(Recognizer, ImageRunsFromLastWordAndNibbleHighByteFirst) {
  CvxTamberEventRcg recognizer(2);
  recognizer.AddField(0, 0, 8, true, 0x0F, 0x0F);  // word 0 nibble 0: 0x8000
  recognizer.AddField(0, 28, 4, true, 0x1, 0xF);   // word 0 nibble 7: 0x0002
  recognizer.AddField(1, 0, 4, true, 0x8, 0x8);    // word 1 nibble 0: 0xFF00
  // Each word takes 16 bytes, word 1 first. Within a word, nibble n starts at byte (7 - n) * 2, so
  // word 1 nibble 0 is at 14, word 0 nibble 7 at 16 and word 0 nibble 0 at 30.
  const auto image = recognizer.GetRegisterImage();
  ASSERT_EQ(image.size(), 32u);
  // word 1, nibbles 7..0
  for (int i = 0; i < 14; ++i) EXPECT_EQ(image[i], 0xFF) << i;
  EXPECT_EQ(image[14], 0xFF);
  EXPECT_EQ(image[15], 0x00);
  // word 0: nibble 7 first, nibble 0 last
  EXPECT_EQ(image[16], 0x00);
  EXPECT_EQ(image[17], 0x02);
  for (int i = 18; i < 30; ++i) EXPECT_EQ(image[i], 0xFF) << i;
  EXPECT_EQ(image[30], 0x80);
  EXPECT_EQ(image[31], 0x00);
}

TEST(Recognizer, NegativeWordCountMakesAnEmptyRecognizer) {
  CvxTamberEventRcg recognizer(-3);
  EXPECT_EQ(recognizer.GetWordCount(), 0);
  EXPECT_TRUE(recognizer.GetRegisterImage().empty());
  EXPECT_FALSE(recognizer.AddField(0, 0, 8, true, 0, 0xFF));
}

}  // namespace
