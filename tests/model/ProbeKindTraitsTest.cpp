// The probe kinds the windows know, one row each; every other kind gets the row of kind 0.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/ProbeKindTraits.h"
#include "tests/support/ModelTestBench.h"

namespace {

struct KindCase {
  const char* name;
  int32_t probeKind;
  int32_t row;  // the kind of the row it gets
};

class ProbeKindRow : public testing::TestWithParam<KindCase> {};

TEST_P(ProbeKindRow, IsItsOwnOrTheRowOfEveryOtherKind) {
  EXPECT_EQ(TraitsOfProbeKind(GetParam().probeKind).probeKind, GetParam().row);
}

const KindCase kKinds[] = {
    {"FirstGeneration", 1, 1}, {"InfiniBand", 2, 2}, {"SerialAta", 3, 3},
    {"WithoutMux", 4, 4},      {"Zero", 0, 0},       {"Five", 5, 0},
    {"Negative", -1, 0},       {"Large", 255, 0},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ProbeKindRow, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProbeKindTraits, OneRowPerKindTheLastForEveryOther) {
  std::set<int32_t> kinds;
  for (const ProbeKindTraits& traits : probe_kind_traits::kTable)
    EXPECT_TRUE(kinds.insert(traits.probeKind).second);
  EXPECT_EQ(std::end(probe_kind_traits::kTable)[-1].probeKind, 0);
  // Only the InfiniBand probe has the Stimulus page; only the probe without MUX lacks the
  // Events page.
  for (const ProbeKindTraits& traits : probe_kind_traits::kTable) {
    EXPECT_EQ(traits.stimulusPage, traits.probeKind == Code(ProbeKindCode::InfiniBand)) << traits.probeKind;
    EXPECT_EQ(traits.eventsPage, traits.probeKind != Code(ProbeKindCode::WithoutMux)) << traits.probeKind;
  }
}

TEST(ProbeKindTraits, TheModelOwnsTheRowOfItsKind) {
  model_test::Bench bench;
  EXPECT_EQ(&bench.model->KindTraits(), &TraitsOfProbeKind(2));
  EXPECT_EQ(VxString(bench.model->KindTraits().title.For(bench.model->Protocol())),
            u"V7108A/B InfiniBand Packet Analysis Probe");
}

}  // namespace
