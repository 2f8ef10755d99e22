#include <gtest/gtest.h>

#include <string>

#include "tests/layers/LayerRules.h"
#include "tests/support/RowNames.h"

namespace {

struct IncludeCase {
  const char* name;
  const char* file;
  const char* include;
  const char* rule;  // a part of the rule named, or nullptr when the include is allowed
};

constexpr IncludeCase kIncludeCases[] = {
    {"own_folder", "model/CvxTamberModel.cpp", "model/ProbeRegisters.h", nullptr},
    {"lower_layer", "model/CvxTamberModel.cpp", "services/CvxProbeAddInBase.h", nullptr},
    {"platform_from_xml", "xml/CvxXmlDocument.cpp", "platform/Text.h", nullptr},
    {"higher_layer", "model/CvxTamberModel.cpp", "addin/CvxProbeAddInV7108.h", "model (layer 4)"},
    {"setup_uses_services", "setup/CvxTamberSetup.cpp", "services/BstrText.h", "setup (layer 2)"},
    {"same_layer_other_folder", "ui/MainWindow.cpp", "linktest/BistDialog.h", "ui (layer 5)"},
    {"platform_uses_xml", "platform/Files.cpp", "xml/XmlNames.h", "platform (layer 0)"},
    {"qt_platform_from_ui", "ui/MainWindow.cpp", "platform/qt/WaitCursor.h", nullptr},
    {"qt_platform_from_model", "model/Recognizers.cpp", "platform/qt/WaitCursor.h",
     "platform/qt is used only by"},
    {"qt_platform_uses_platform", "platform/qt/WaitCursor.cpp", "platform/Text.h", nullptr},
    {"platform_uses_qt_platform", "platform/Files.cpp", "platform/qt/WaitCursor.h", "used only by"},
    {"contract_from_addin", "addin/Exports.cpp", "contract/IvxProbeAddIn.h", nullptr},
    {"contract_from_sim", "sim/host/AddInLibrary.cpp", "contract/IvxProbeAddIn.h", nullptr},
    {"contract_from_services", "services/RegistryLookup.cpp", "contract/IvxProbeAddIn.h",
     "contract is used only by"},
    {"contract_from_model", "model/ModelCommands.cpp", "contract/IvxProbeSystem.h",
     "contract is used only by"},
    {"contract_uses_setup", "contract/IvxProbeAddIn.h", "setup/CvxTamberSetup.h", "contract (layer 1)"},
    {"crc_uses_platform", "crc/ParityExports.cpp", "platform/Format.h", nullptr},
    {"crc_uses_xml", "crc/ParityExports.cpp", "xml/XmlNames.h", "crc (layer 1)"},
    {"crc_uses_addin", "crc/ParityExports.cpp", "addin/ObjectCount.h", "crc (layer 1)"},
    {"crc_from_model", "model/ModelCommands.cpp", "crc/CrcTables.h", "crc is used only by"},
    {"crc_from_tools", "tools/vxcrc/SelfTest.cpp", "crc/CheckValues.h", nullptr},
    {"deliverable_uses_sim", "addin/Exports.cpp", "sim/host/EmulatedHost.h", "never includes the test bench"},
    {"deliverable_uses_tests", "model/LaneTables.cpp", "tests/support/ProbeBench.h",
     "never includes the test bench"},
    {"deliverable_uses_tools", "setup/CvxTamberSetup.cpp", "tools/vxhost/Demo.h",
     "never includes the test bench"},
    {"sim_uses_model", "sim/probe/SimProbe.cpp", "model/ProbeRegisters.h", nullptr},
    {"sim_uses_tests", "sim/probe/SimProbe.cpp", "tests/support/ProbeBus.h", "sim (layer 7)"},
    {"tests_use_everything", "tests/addin/AddInTest.cpp", "addin/CvxProbeAddInV7108.h", nullptr},
    {"fuzz_uses_tests", "fuzz/XmlFuzz.cpp", "tests/xml/XmlDocumentChecker.h", nullptr},
    {"tools_use_sim", "tools/vxhost/Demo.cpp", "sim/host/EmulatedHost.h", nullptr},
    {"unknown_folder", "docs/Example.cpp", "platform/Text.h", "outside the folders"},
    {"folder_prefix_is_not_the_folder", "model/A.cpp", "modelx/B.h", "outside the folders"},
};

class IncludeRuleTest : public testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeRuleTest, AllowsOrNamesTheRule) {
  const IncludeCase& c = GetParam();
  const std::optional<std::string> rule = layers::BrokenIncludeRule(c.file, c.include);
  if (!c.rule) {
    EXPECT_FALSE(rule) << *rule;
  } else {
    ASSERT_TRUE(rule);
    EXPECT_NE(rule->find(c.rule), std::string::npos) << *rule;
  }
}

INSTANTIATE_TEST_SUITE_P(Includes, IncludeRuleTest, testing::ValuesIn(kIncludeCases),
                         NamedRow<&IncludeCase::name>());

struct SystemIncludeCase {
  const char* name;
  const char* file;
  const char* header;
  bool allowed;
};

constexpr SystemIncludeCase kSystemIncludeCases[] = {
    {"standard_header_anywhere", "model/CvxTamberModel.cpp", "vector", true},
    {"qt_in_ui", "ui/MainWindow.cpp", "QDialog", true},
    {"qt_in_qt_platform", "platform/qt/WaitCursor.cpp", "QApplication", true},
    {"qt_in_addin", "addin/CvxProbeAddInApp.cpp", "QApplication", true},
    {"qt_module_path_in_tests", "tests/ui/MainWindowTest.cpp", "QtWidgets/QWidget", true},
    {"qt_in_model", "model/CvxTamberModel.cpp", "QString", false},
    {"qt_in_platform", "platform/Text.cpp", "QString", false},
    {"qt_in_setup", "setup/CvxTamberSetup.cpp", "QtCore/QObject", false},
    {"qt_in_sim", "sim/host/EmulatedHost.cpp", "QObject", false},
};

class SystemIncludeRuleTest : public testing::TestWithParam<SystemIncludeCase> {};

TEST_P(SystemIncludeRuleTest, QtOnlyWhereAllowed) {
  const SystemIncludeCase& c = GetParam();
  const std::optional<std::string> rule = layers::BrokenSystemIncludeRule(c.file, c.header);
  EXPECT_EQ(!rule, c.allowed) << rule.value_or("");
  if (rule) {
    EXPECT_NE(rule->find("Qt headers only in"), std::string::npos) << *rule;
  }
}

INSTANTIATE_TEST_SUITE_P(Headers, SystemIncludeRuleTest, testing::ValuesIn(kSystemIncludeCases),
                         NamedRow<&SystemIncludeCase::name>());

TEST(FolderOf, TakesTheLongestFolderOfTheTable) {
  EXPECT_EQ(layers::FolderOf("platform/qt/WaitCursor.h"), "platform/qt");
  EXPECT_EQ(layers::FolderOf("platform/Text.h"), "platform");
  EXPECT_EQ(layers::FolderOf("sim/bus/I2cDevice.h"), "sim");
  EXPECT_EQ(layers::FolderOf("README.md"), "");
}

}  // namespace
