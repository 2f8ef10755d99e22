// Where the model finds its add-ins folder: a registry file that cannot be read leaves it
// unknown, and the user is told why once, not left with an update that answers 0 in silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ModelTestBench.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using model_test::Bench;

class AddInsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    dir_ = folder_.path();
    file_ = dir_ / "registry.reg";
    if (const char* previous = std::getenv("VX_REGISTRY")) previous_ = previous;
    ::setenv("VX_REGISTRY", file_.c_str(), 1);
  }
  void TearDown() override { ::setenv("VX_REGISTRY", previous_.c_str(), 1); }
  std::string Reason(const std::string& why) const {
    return "cannot read the registry file '" + file_.string() + "': " + why +
           "; the registry is empty, so the add-ins folder is unknown";
  }
  TemporaryFolder folder_{"vx-addins-folder"};
  std::filesystem::path dir_, file_;
  std::string previous_;
};

TEST_F(AddInsFolderTest, AnUnreadableRegistryFileIsSaidOnceWhenTheFolderIsNeeded) {
  Bench bench;
  std::ofstream(file_) << "Windows Registry Editor Version 5.00\r\n";
  std::filesystem::resize_file(file_, (uint64_t{64} << 20) + 1);  // sparse: no disk
  bench.host.messages.clear();
  EXPECT_FALSE(bench.model->UpdateFpgaVersion(u"V7108.ver"));
  ASSERT_EQ(bench.host.MessageTexts(),
            std::vector<VxString>{Utf8ToText(Reason("File too large (the limit is 64 MiB)"))});
  EXPECT_EQ(bench.host.messages[0].severity, 1);
  // The same file again: the user has been told.
  EXPECT_EQ(bench.model->FpgaFolder(), u"");
  EXPECT_EQ(bench.model->StimulusFolder(), u"");
  EXPECT_EQ(bench.host.messages.size(), 1u);
  // Another reason is another message.
  std::filesystem::remove(file_);
  std::filesystem::create_directory(file_);
  EXPECT_EQ(bench.model->StimulusFolder(), u"");
  ASSERT_EQ(bench.host.messages.size(), 2u);
  EXPECT_EQ(bench.host.messages[1].text, Utf8ToText(Reason("Is a directory")));
}

TEST_F(AddInsFolderTest, ARegistryWithoutTheFolderOrNoFileAtAllIsNoProblemToReport) {
  Bench bench;
  for (const char* body : {static_cast<const char*>(nullptr), "Windows Registry Editor Version 5.00\r\n"}) {
    if (body) std::ofstream(file_) << body;
    bench.host.messages.clear();
    EXPECT_EQ(bench.model->FpgaFolder(), u"");
    EXPECT_EQ(bench.model->StimulusFolder(), u"");
    EXPECT_TRUE(bench.host.messages.empty()) << (body ? "a file without the key" : "no file");
  }
}

}  // namespace
