#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "contract/IvxProbeAddIn.h"
#include "services/CvxProbeAddInBase.h"
#include "services/HelpDisplay.h"
#include "tests/support/MockHostConnection.h"
#include "tests/support/TestAddIn.h"
#include "tests/support/TestRegistry.h"

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

std::string HelpKey(const std::string& path) {
  return "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}\\HelpFileName]\r\n@=\"" + path +
         "\"\r\n";
}

class HelpDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { ON_CALL(connection_, HoldsSystem()).WillByDefault(Return(true)); }
  NiceMock<MockHostConnection> connection_;
};

}  // namespace

TEST_F(HelpDisplayTest, NoRegistryEntryShowsTheFirstMessage) {
  TestRegistry registry("");
  TestAddIn addIn(&connection_);
  EXPECT_CALL(connection_, ShowMessage(1, VxString(u"Help file information not found in registry\n"
                                                   u"Can not display help\n")));
  EXPECT_CALL(connection_, RunSystemCommand(_, _)).Times(0);
  EXPECT_FALSE(ShowHelp(addIn, CLSID_vxProbeAddInV7108, u"setup.htm"));
}

TEST_F(HelpDisplayTest, MissingFileShowsTheSecondMessage) {
  TestRegistry registry(HelpKey("/nonexistent/dir/V7108.chm"));
  TestAddIn addIn(&connection_);
  EXPECT_CALL(connection_, ShowMessage(1, VxString(u"Help file not found, can not display help\n\n")));
  EXPECT_CALL(connection_, RunSystemCommand(_, _)).Times(0);
  EXPECT_FALSE(ShowHelp(addIn, CLSID_vxProbeAddInV7108, u"setup.htm"));
}

TEST_F(HelpDisplayTest, ExistingFileRunsDisplayHelpWithTheTopic) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vx-host-help-test.chm";
  std::ofstream(file) << "help";
  TestRegistry registry(HelpKey(file.string()));
  TestAddIn addIn(&connection_);
  const VxString path = Utf8ToText(file.string());
  EXPECT_CALL(connection_, ShowMessage(_, _)).Times(0);
  EXPECT_CALL(connection_, RunSystemCommand(VxString(u"DisplayHelp"), path + u"::/mux.htm"))
      .WillOnce(Return(true));
  EXPECT_TRUE(ShowHelp(addIn, CLSID_vxProbeAddInV7108, u"mux.htm"));
  std::filesystem::remove(file);
}

// The registry names the file the Windows way; the host gets the path exactly as registered.
TEST_F(HelpDisplayTest, ABackslashPathIsFoundAndHandedOnUnchanged) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vx-host-help-backslash.chm";
  std::ofstream(file) << "help";
  std::string registered = file.string();
  std::replace(registered.begin(), registered.end(), '/', '\\');
  std::string escaped;
  for (char c : registered) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  TestRegistry registry(HelpKey(escaped));
  TestAddIn addIn(&connection_);
  EXPECT_CALL(connection_, ShowMessage(_, _)).Times(0);
  EXPECT_CALL(connection_,
              RunSystemCommand(VxString(u"DisplayHelp"), Utf8ToText(registered) + u"::/events.htm"))
      .WillOnce(Return(false));
  EXPECT_FALSE(ShowHelp(addIn, CLSID_vxProbeAddInV7108, u"events.htm"));
  std::filesystem::remove(file);
}
