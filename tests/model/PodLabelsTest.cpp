/*
 * Checks the texts a model gives to the pods of a module. The host supplies the number of pods,
 * the setup the lane mode and the caller the group; the model passes one label per pod back to the
 * host, where the tests read them. A second model on the same bench shows a rule the V7108 does
 * not follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CvxTamberBModel.h"
#include "tests/support/ModelTestBench.h"

namespace model_test {
namespace {

std::vector<VxString> Labels(std::initializer_list<const char*> texts) {
  std::vector<VxString> labels;
  for (const char* text : texts) labels.push_back(Utf8ToText(text));
  return labels;
}

struct LabelCase {
  uint32_t laneMode;
  int32_t group;
  int32_t pods;
  std::vector<VxString> expected;
};

class PodNumbering : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PodNumbering, FollowsLaneModeAndGroup) {
  const LabelCase& c = GetParam();
  Bench bench;
  // The lane mode and the pod count have to be in place first, because LabelPods works from them
  // when it is called.
  ASSERT_TRUE(bench.setup.SetLaneMode(c.laneMode));
  bench.host.SetPodCount(kModuleW, c.pods);
  bench.host.podStateSet = false;  // would reduce the labels on other probes, never on this one
  EXPECT_TRUE(bench.model->LabelPods(kModuleW, c.group));
  EXPECT_EQ(bench.host.LabelsOf(kModuleW), c.expected);
}

// In lane mode 0 the first number is 4 * group + 1, so group 2 starts at 9. Mode 4 departs from
// this: group 2 starts at 11 and group 1 at 1. Numbers run on for as many pods as the host lists,
// even past four. Group 4 is beyond the last group, and all its pods read "Offline".
INSTANTIATE_TEST_SUITE_P(
    Cases, PodNumbering,
    ::testing::Values(
        LabelCase{0, 0, 4, Labels({"Pod 1", "Pod 2", "Pod 3", "Pod 4"})},
        LabelCase{0, 2, 4, Labels({"Pod 9", "Pod 10", "Pod 11", "Pod 12"})},
        LabelCase{2, 3, 2, Labels({"Pod 13", "Pod 14"})}, LabelCase{3, 0, 2, Labels({"Pod 1", "Pod 2"})},
        LabelCase{3, 2, 2, Labels({"Pod 9", "Pod 10"})}, LabelCase{4, 2, 2, Labels({"Pod 11", "Pod 12"})},
        LabelCase{4, 1, 2, Labels({"Pod 1", "Pod 2"})}, LabelCase{5, 3, 2, Labels({"Pod 1", "Pod 2"})},
        LabelCase{7, 1, 2, Labels({"Pod 5", "Pod 6"})},
        LabelCase{0, 0, 8, Labels({"Pod 1", "Pod 2", "Pod 3", "Pod 4", "Pod 5", "Pod 6", "Pod 7", "Pod 8"})},
        LabelCase{0, 4, 3, Labels({"Offline", "Offline", "Offline"})}));

TEST(PodLabels, AHostThatListsNoPodsFailsTheLabelling) {
  Bench bench;
  // No pod count was set for module 99, so there is nothing to label, and this counts as a
  // failure.
  EXPECT_FALSE(bench.model->LabelPods(99, 0));
  EXPECT_TRUE(bench.host.podLabels.empty());
}

TEST(PodLabels, ARefusedLabelFailsButEveryPodIsStillLabelled) {
  Bench bench;
  bench.host.failPodLabels = true;
  EXPECT_FALSE(bench.model->LabelPods(kModuleW, 0));
  // The host records a label even when it refuses it, so four entries show that the model went on
  // after the first refusal.
  EXPECT_EQ(bench.host.podLabels.size(), 4u);
}

// Probes other than this one label only some pods of a module whose third pod is not set.
TEST(PodLabels, TheReducedRuleOnAnotherProbe) {
  Bench bench;
  CvxTamberBModel other(bench.addIn, bench.setup, 6, 1, 1);
  bench.host.SetPodCount(kModuleW, 8);
  bench.host.podStateSet = false;
  EXPECT_TRUE(other.LabelPods(kModuleW, 0));
  // The outer pairs are numbered 1 to 4 and the four pods between them are unused. In lane mode 3
  // below, those four are labelled Pod 5 to Pod 8 instead.
  EXPECT_EQ(bench.host.LabelsOf(kModuleW),
            Labels({"Pod 1", "Pod 2", "Unused", "Unused", "Unused", "Unused", "Pod 3", "Pod 4"}));
  ASSERT_TRUE(bench.setup.SetLaneMode(3));
  bench.host.podLabels.clear();
  EXPECT_TRUE(other.LabelPods(kModuleW, 0));
  EXPECT_EQ(bench.host.LabelsOf(kModuleW),
            Labels({"Pod 1", "Pod 2", "Pod 5", "Pod 6", "Pod 7", "Pod 8", "Pod 3", "Pod 4"}));
  // With the pod state set the reduced rule no longer applies and the numbers run straight
  // through, although the lane mode is still 3.
  bench.host.podStateSet = true;
  bench.host.podLabels.clear();
  EXPECT_TRUE(other.LabelPods(kModuleW, 0));
  EXPECT_EQ(bench.host.LabelsOf(kModuleW),
            Labels({"Pod 1", "Pod 2", "Pod 3", "Pod 4", "Pod 5", "Pod 6", "Pod 7", "Pod 8"}));
}

}  // namespace
}  // namespace model_test
