// Help through the host: the messages when the registry or the file lets it down, and the
// "DisplayHelp" command the host receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "contract/IvxProbeAddIn.h"
#include "services/CvxProbeAddInBase.h"
#include "services/HelpDisplay.h"
#include "tests/support/HostObject.h"
#include "tests/support/TestAddIn.h"
#include "tests/support/TestRegistry.h"

namespace {

std::string HelpKey(const std::string& path) {
  return "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}\\HelpFileName]\r\n@=\"" + path +
         "\"\r\n";
}

class HelpDisplayTest : public ::testing::Test {
 protected:
  std::vector<VxString> MessageTexts() const {
    std::vector<VxString> texts;
    for (const sim::Message& message : host_.Messages()) {
      EXPECT_EQ(message.severity, 1);
      texts.push_back(message.text);
    }
    return texts;
  }
  std::vector<std::pair<VxString, VxString>> SystemCommands() const {
    std::vector<std::pair<VxString, VxString>> commands;
    for (const sim::SystemCommand& command : host_.host.Record().Of<sim::SystemCommand>())
      commands.emplace_back(command.name, command.argument);
    return commands;
  }

  HostObject host_;
  TestAddIn addIn_{host_.Interfaces()};
};

using CommandList = std::vector<std::pair<VxString, VxString>>;

}  // namespace

TEST_F(HelpDisplayTest, NoRegistryEntryShowsTheFirstMessage) {
  TestRegistry registry("");
  EXPECT_FALSE(ShowHelp(addIn_, CLSID_vxProbeAddInV7108, u"setup.htm"));
  EXPECT_EQ(MessageTexts(),
            std::vector<VxString>{u"Help file information not found in registry\nCan not display help\n"});
  EXPECT_TRUE(SystemCommands().empty());
}

TEST_F(HelpDisplayTest, MissingFileShowsTheSecondMessage) {
  TestRegistry registry(HelpKey("/nonexistent/dir/V7108.chm"));
  EXPECT_FALSE(ShowHelp(addIn_, CLSID_vxProbeAddInV7108, u"setup.htm"));
  EXPECT_EQ(MessageTexts(), std::vector<VxString>{u"Help file not found, can not display help\n\n"});
  EXPECT_TRUE(SystemCommands().empty());
}

TEST_F(HelpDisplayTest, ExistingFileRunsDisplayHelpWithTheTopic) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vx-host-help-test.chm";
  std::ofstream(file) << "help";
  // Forward slashes, which the registry text takes as they are (the next test escapes
  // backslashes).
  TestRegistry registry(HelpKey(file.generic_string()));
  const VxString path = Utf8ToText(file.generic_string());
  EXPECT_TRUE(ShowHelp(addIn_, CLSID_vxProbeAddInV7108, u"mux.htm"));
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(SystemCommands(), (CommandList{{u"DisplayHelp", path + u"::/mux.htm"}}));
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
  // A host that refuses the command: the answer is the host's, and no message follows.
  host_.host.Refuse(sim::HostMethod::RunSystemCommand);
  EXPECT_FALSE(ShowHelp(addIn_, CLSID_vxProbeAddInV7108, u"events.htm"));
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(SystemCommands(), (CommandList{{u"DisplayHelp", Utf8ToText(registered) + u"::/events.htm"}}));
  std::filesystem::remove(file);
}
