// The model's FPGA update operations on the bench: VerifyOff restored on every path, the
// version word, and the steps on their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/ProbeBus.h"
#include "platform/Files.h"
#include "tests/support/AddInsTree.h"
#include "tests/support/ModelTestBench.h"

namespace model_test {
namespace {

using addins_test::AddInsTree;
using addins_test::BitsFile;

class FpgaUpdateModel : public testing::Test {
 protected:
  FpgaUpdateModel() {
    AddInsTree::Write(tree.Fpga() / "bits.hex", BitsFile(3));
    bench.model->Connect(kModuleW);
  }
  VxString BitsPath() const { return Utf8ToText((tree.Fpga() / "bits.hex").string()); }

  AddInsTree tree;
  Bench bench;
  // Bound to the model that bench holds, so it has to be declared after bench.
  CvxV7108Model& model = *bench.model;
};

struct PathCase {
  const char* name;
  std::function<void(Bench&, AddInsTree&)> arrange;
};

// FpgaUpdateModel already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class VerifyOffOnEveryPath : public FpgaUpdateModel, public testing::WithParamInterface<PathCase> {};

// Both values are tried because an update that ended with a fixed false would pass one of the
// rounds. The arrangement is made once, so the second update starts from what the first left
// behind. What UpdateFpga returns is not checked here.
TEST_P(VerifyOffOnEveryPath, IsRestored) {
  ASSERT_TRUE(model.Online());
  GetParam().arrange(bench, tree);
  for (bool verifyOff : {false, true}) {
    model.SetVerifyOff(verifyOff);
    model.UpdateFpga(BitsPath(), u"V 1.07");
    EXPECT_EQ(model.Bus().VerifyOff(), verifyOff);
  }
}

const PathCase kPaths[] = {
    {"Success", [](Bench&, AddInsTree&) {}},
    {"CannotOpen", [](Bench&, AddInsTree& tree) { std::filesystem::remove(tree.Fpga() / "bits.hex"); }},
    {"EraseFails", [](Bench& bench, AddInsTree&) { bench.probe.faults().eraseErrors = -1; }},
    {"WriteFails", [](Bench& bench, AddInsTree&) { bench.probe.faults().writeErrorAtRecord = 1; }},
    {"VerifyFails", [](Bench& bench, AddInsTree&) { bench.probe.faults().verifyErrorAtRecord = 1; }},
    {"ProbeGone", [](Bench& bench, AddInsTree&) { bench.probe.Unplug(); }},
};

INSTANTIATE_TEST_SUITE_P(Paths, VerifyOffOnEveryPath, testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FpgaUpdateModel, TheUpdateLeavesTheImageUnknownUntilTheSetupLoadsItAgain) {
  // Connecting in the fixture may have loaded an image already, so the loads are counted from
  // here.
  const size_t loads = bench.probe.ImageLoads().size();
  model.UpdateFpga(BitsPath(), u"V 1.07");
  EXPECT_EQ(bench.probe.ImageLoads().size(), loads + 1);
  EXPECT_EQ(model.LoadedFpgaImage(), bench.probe.LoadedImage());
  EXPECT_EQ(model.FpgaBitsRev(), 0x0107);
  ASSERT_EQ(bench.host.messages.size(), 1u);
  EXPECT_EQ(bench.host.messages[0].severity, 3);
}

TEST_F(FpgaUpdateModel, WriteFpgaVersionStoresAndReadsBackWordTwo) {
  EXPECT_TRUE(model.WriteFpgaVersion(u"Release 81.9"));
  EXPECT_EQ(bench.probe.EepromWord(2), 0x5109);
  EXPECT_EQ(model.FpgaBitsRev(), 0x5109);
  EXPECT_FALSE(bench.probe.EepromWriteEnabled());
  bench.probe.Unplug();
  EXPECT_FALSE(model.WriteFpgaVersion(u"Release 1.0"));
  EXPECT_FALSE(model.Online());
  ASSERT_EQ(bench.host.messages.size(), 1u);
  EXPECT_EQ(bench.host.messages[0].severity, 2);
}

TEST_F(FpgaUpdateModel, EraseAndDownloadOnTheirOwn) {
  EXPECT_TRUE(model.EraseFpga(0));
  EXPECT_FALSE(bench.probe.FlashHoldsBits());
  platform::TextFileReader file(4096);
  ASSERT_TRUE(file.Open(BitsPath()));
  EXPECT_TRUE(model.DownloadFpga(file, true));
  // Both passes read the same open file, so it has to go back to its start; left at its end, it
  // would give the second pass no record.
  ASSERT_TRUE(file.Rewind());
  EXPECT_TRUE(model.DownloadFpga(file, false));
  EXPECT_TRUE(bench.probe.FlashHoldsBits());
  // Run on its own, the step tells of its error through the return value alone: the model stays
  // online and the host gets no message.
  bench.probe.faults().eraseErrors = 1;
  EXPECT_FALSE(model.EraseFpga(1));
  EXPECT_TRUE(model.Online()) << "an erase error is no lost probe";
  EXPECT_TRUE(bench.host.messages.empty());
}

// A file that changed after its check and holds no data fails the pass: nothing went into the flash.
TEST_F(FpgaUpdateModel, APassOverNoDataFails) {
  // Replaces the fixture's file with a comment and an end record. DownloadFpga is called directly,
  // without ReadBitsFile before it, so the pass itself has to notice that no data came.
  AddInsTree::Write(tree.Fpga() / "bits.hex", "# nothing\r\n:00000001FF\r\n");
  platform::TextFileReader file(4096);
  ASSERT_TRUE(file.Open(BitsPath()));
  EXPECT_FALSE(model.DownloadFpga(file, true));
  EXPECT_TRUE(model.Online());
}

}  // namespace
}  // namespace model_test
