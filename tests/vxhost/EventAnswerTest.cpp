// The packet event editor's answer that vxhost builds from what a person types at its prompt
// or into the host window's editor dialog.
#include "tools/vxhost/gui/EventAnswer.h"

#include <gtest/gtest.h>

namespace {

struct AnswerCase {
  const char* name;
  const char* typedName;
  const char* value;
  const char* mask;
  const char* eventText;  // null: no selection
  const char* patternText;
  bool error;
};

class EventAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(EventAnswer, BuildsTheDescriptionsOrSaysWhy) {
  const AnswerCase& c = GetParam();
  std::string error;
  const std::optional<sim::EventSelection> selection =
      vxhost::EventSelectionFrom(c.typedName, c.value, c.mask, error);
  EXPECT_EQ(!error.empty(), c.error) << error;
  ASSERT_EQ(selection.has_value(), c.eventText != nullptr);
  if (!selection) return;
  EXPECT_EQ(TextToUtf8(*selection->eventText), c.eventText);
  EXPECT_EQ(TextToUtf8(*selection->patternText), c.patternText);
  EXPECT_EQ(selection->answer, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, EventAnswer,
    ::testing::Values(AnswerCase{"EmptyNameCancels", "", "BC", "", nullptr, nullptr, false},
                      AnswerCase{"MaskDefaultsToEveryBit", "TS1", "bc 4a", "", "<Event Name='TS1'/>",
                                 "<PatternData Value='BC4A' Mask='FFFF'/>", false},
                      AnswerCase{"MaskAsTyped", "Read", "0a0b", "F0 0F", "<Event Name='Read'/>",
                                 "<PatternData Value='0A0B' Mask='F00F'/>", false},
                      AnswerCase{"NameMarkupEscaped", "a<b>&'\"", "01", "",
                                 "<Event Name='a&lt;b&gt;&amp;&apos;&quot;'/>",
                                 "<PatternData Value='01' Mask='FF'/>", false},
                      AnswerCase{"ValueNotHex", "x", "zz", "", nullptr, nullptr, true},
                      AnswerCase{"ValueHalfAByte", "x", "abc", "", nullptr, nullptr, true},
                      AnswerCase{"ValueEmpty", "x", "  ", "", nullptr, nullptr, true},
                      AnswerCase{"ShorterMaskComparesTheRestFully", "x", "0102 03", "f0", "<Event Name='x'/>",
                                 "<PatternData Value='010203' Mask='F0FFFF'/>", false},
                      AnswerCase{"MaskHalfAByte", "x", "0102", "F", nullptr, nullptr, true},
                      AnswerCase{"MaskLongerThanThePattern", "x", "01", "FFFF", nullptr, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
