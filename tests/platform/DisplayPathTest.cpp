#include "platform/DisplayPath.h"

#include <gtest/gtest.h>

namespace {

struct DisplayCase {
  const char* name;
  const char16_t* built;  // as the add-in builds it
  const char16_t* shown;
};

class DisplayPaths : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayPaths, AreInTheSystemsForm) {
  EXPECT_EQ(platform::DisplayPath(GetParam().built), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DisplayPaths,
    ::testing::Values(DisplayCase{"FolderAndBuiltTail", u"/usr/share/vx/addins\\Corvane\\V7108\\FPGA",
                                  u"/usr/share/vx/addins/Corvane/V7108/FPGA"},
                      DisplayCase{"AlreadyNative", u"/tmp/x4StimData.txt", u"/tmp/x4StimData.txt"},
                      DisplayCase{"WideCharacters", u"\\home\\\u00e9t\u00e9\\stim.txt",
                                  u"/home/\u00e9t\u00e9/stim.txt"},
                      DisplayCase{"Empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
