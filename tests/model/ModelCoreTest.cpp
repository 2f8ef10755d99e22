/*
 * Checks what a model answers before any connection is made: fixed identity values, capability
 * flags, recognizer sizes and the control symbol table. Each test builds its own Bench and
 * questions the model without calling Connect, so the answers come from the offline state. One
 * test places a CvxTamberBModel on the same add-in and setup beside it, to show where the two
 * models differ.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "model/ProbeBus.h"
#include "setup/CvxTamberEventRcg.h"
#include "tests/support/ModelTestBench.h"

namespace model_test {
namespace {

TEST(ModelCore, ConstantsAndCapabilitiesOfTheInfiniBandProbe) {
  Bench bench;
  const CvxV7108Model& model = *bench.model;
  EXPECT_EQ(model.ProbeKind(), 2);
  EXPECT_EQ(model.Protocol(), 2);
  EXPECT_EQ(model.FpgaProtocolId(), 2);
  EXPECT_EQ(model.ProductKeyPath(), u"\\Corvane\\V7108");
  EXPECT_EQ(model.LabelSignalName(), u"#packet");
  EXPECT_EQ(model.RefClockOutCount(), 4);
  EXPECT_TRUE(model.HasBist());
  EXPECT_FALSE(model.HasSert());
  EXPECT_FALSE(model.HasDeemphasis());
  EXPECT_TRUE(model.HasDeSkew() && model.HasDataMode() && model.HasStimulusOut() && model.HasRefClockOut() &&
              model.HasPhysicalGroups());
  // The list starts with one entry so that the size check catches an added name as well as a
  // cleared list.
  std::vector<VxString> names{u"left alone?"};
  model.DeemphasisNames(names);
  EXPECT_EQ(names.size(), 1u);
  EXPECT_EQ(model.Bus().I2cChip(), -1);
  EXPECT_EQ(model.DebugLength(), 1);
  EXPECT_EQ(model.LoadedFpgaImage(), kUnknownFpgaImage);
  EXPECT_FALSE(model.Online());
}

TEST(ModelCore, NoSymbolErrorRateTest) {
  Bench bench;
  // Starting at 7 shows that the refused calls still write their outputs: untouched values would
  // sum to 21, not 0.
  uint32_t first = 7, second = 7, errors = 7;
  EXPECT_FALSE(bench.model->SertStart(0));
  EXPECT_FALSE(bench.model->SertSymbolCount(first, second));
  EXPECT_FALSE(bench.model->SertErrorCount(errors));
  EXPECT_EQ(first + second + errors, 0u);
  EXPECT_EQ(bench.model->BistFifoErrorCount(9), 0u);
  EXPECT_EQ(bench.model->BistCycleCount(16), 0u);
}

TEST(ModelCore, SixteenRecognizersOfSixPatternWords) {
  Bench bench;
  for (int32_t group = 0; group < kGroupCount; ++group) {
    for (int32_t r = 0; r < kRecognizersPerGroup; ++r) {
      EXPECT_EQ(bench.model->Recognizers().Recognizer(group, r).GetWordCount(), 6);
      EXPECT_EQ(bench.model->Recognizers().Recognizer(group, r).GetImageSize(), 96);
    }
  }
  EXPECT_NE(&bench.model->Recognizers().Recognizer(0, 0), &bench.model->Recognizers().Recognizer(3, 3));
}

TEST(ModelCore, ControlSymbolsOfTheBBoardWithTheInfiniBandOnes) {
  Bench bench;
  const struct {
    const char16_t* name;
    uint8_t code;
  } expected[] = {{u"COM", 0xBC}, {u"STP", 0xFB}, {u"SDP", 0xFB}, {u"END", 0xFD},
                  {u"EDB", 0xFE}, {u"PAD", 0xF7}, {u"SKP", 0x1C}, {u"FTS", 0x3C},
                  {u"IDL", 0x7C}, {u"EGP", 0xFD}, {u"EBP", 0xFE}, {u"SLP", 0x5C}};
  // The size check catches extra symbols, which the loop over the expected names would miss.
  EXPECT_EQ(bench.model->Symbols().size(), std::size(expected));
  for (const auto& symbol : expected) {
    uint8_t code = 0;
    EXPECT_TRUE(bench.model->SymbolCode(symbol.name, code)) << TextToUtf8(symbol.name);
    EXPECT_EQ(code, symbol.code) << TextToUtf8(symbol.name);
  }
  uint8_t code = 0;
  EXPECT_FALSE(bench.model->SymbolCode(u"com", code)) << "names are compared exactly";
  EXPECT_FALSE(bench.model->SymbolCode(u"PHY", code));
  // The same name has another code on this model: SDP is 0x5C here but 0xFB above, where 0x5C
  // belongs to SLP.
  CvxTamberBModel board(bench.addIn, bench.setup, 6, 1, 1);
  EXPECT_TRUE(board.SymbolCode(u"SDP", code));
  EXPECT_EQ(code, 0x5C);
  EXPECT_FALSE(board.SymbolCode(u"SLP", code));
  EXPECT_EQ(board.ProductKeyPath(), u"\\Corvane\\V7104B");
  EXPECT_EQ(board.FpgaProtocolId(), 1);
  EXPECT_FALSE(board.LaneModeSupported(4));
  EXPECT_TRUE(board.LaneModeSupported(5));
}

TEST(ModelCore, TheEventEditorStateIsTakenOverFromAnotherSetup) {
  Bench bench;
  CvxTamberSetup other;
  other.SetEventEditorState(u"<state/>");
  bench.model->TakeOverEventEditorState(other);
  // Reading the state through the bench's setup shows that the model writes into that object and
  // not just into a copy of its own.
  EXPECT_EQ(bench.setup.GetEventEditorState(), u"<state/>");
}

}  // namespace
}  // namespace model_test
