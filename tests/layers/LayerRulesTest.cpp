#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    {"contract_from_services", "services/CvxProbeAddInBase.cpp", "contract/IvxProbeSystem.h", nullptr},
    {"contract_from_model", "model/ModelCommands.cpp", "contract/IvxProbeSystem.h",
     "contract is used only by"},
    {"contract_from_ui", "ui/CvxTamberEventsTab.cpp", "contract/IvxProbeSystem.h",
     "contract is used only by"},
    {"services_uses_addin", "services/CvxProbeAddInBase.cpp", "addin/CvxProbeSystemConnection.h",
     "services (layer 3)"},
    {"contract_uses_setup", "contract/IvxProbeAddIn.h", "setup/CvxTamberSetup.h", "contract (layer 1)"},
    {"crc_uses_platform", "crc/ParityExports.cpp", "platform/Format.h", nullptr},
    {"crc_uses_xml", "crc/ParityExports.cpp", "xml/XmlNames.h", "crc (layer 1)"},
    {"crc_uses_addin", "crc/ParityExports.cpp", "addin/ObjectCount.h", "crc (layer 1)"},
    {"crc_from_model", "model/ModelCommands.cpp", "crc/CrcTables.h", "crc is used only by"},
    {"crc_from_tools", "tools/vxcrc/SelfTest.cpp", "crc/CheckValues.h", nullptr},
    {"window_uses_the_concrete_model", "ui/CvxTamberSetupTab.cpp", "model/CvxTamberModel.h", "ui never uses"},
    {"link_test_uses_the_concrete_model", "linktest/LinkTestDialog.cpp", "model/CvxTamberBModel.h",
     "linktest never uses"},
    {"window_uses_a_model_part", "ui/CvxTamberSetupTab.cpp", "model/ProbeView.h", nullptr},
    {"link_test_uses_a_model_part", "linktest/CvxTamberBistDialog.cpp", "model/LinkTestAccess.h", nullptr},
    {"vxbits_uses_the_name_rule", "tools/vxbits/main.cpp", "platform/PlainFileName.h", nullptr},
    {"deliverable_uses_sim", "addin/Exports.cpp", "sim/host/EmulatedHost.h", "never includes the test bench"},
    {"deliverable_uses_tests", "model/LaneTables.cpp", "tests/support/ProbeBench.h",
     "never includes the test bench"},
    {"deliverable_uses_tools", "setup/CvxTamberSetup.cpp", "tools/vxhost/Demo.h",
     "never includes the test bench"},
    {"sim_uses_platform", "sim/probe/SimProbe.cpp", "platform/Sleep.h", nullptr},
    {"sim_uses_model", "sim/probe/SimProbe.cpp", "model/ProbeRegisters.h",
     "sim uses only its own files and platform contract"},
    {"sim_host_uses_addin", "sim/host/EmulatedHost.cpp", "addin/CvxProbeAddInV7108.h", "sim uses only"},
    {"sim_host_uses_model", "sim/host/AddInInstance.cpp", "model/CvxTamberModel.h", "sim uses only"},
    {"sim_probe_uses_ui", "sim/probe/SimProbe.cpp", "ui/CvxTamberMainDialog.h", "sim uses only"},
    {"sim_uses_qt_platform", "sim/probe/SimProbe.cpp", "platform/qt/QtText.h", "platform/qt is used only by"},
    {"sim_uses_tests", "sim/probe/SimProbe.cpp", "tests/support/ProbeBus.h", "sim uses only"},
    {"sim_uses_tools", "sim/host/EmulatedHost.cpp", "tools/vxhost/Demo.h", "sim uses only"},
    {"tests_use_everything", "tests/addin/AddInTest.cpp", "addin/CvxProbeAddInV7108.h", nullptr},
    {"fuzz_uses_tests", "fuzz/XmlFuzz.cpp", "tests/xml/XmlDocumentChecker.h", nullptr},
    {"tools_use_sim", "tools/vxhost/Demo.cpp", "sim/host/EmulatedHost.h", nullptr},
    {"tools_use_tests", "tools/vxcrc/main.cpp", "tests/support/TestRegistry.h", "tools never uses tests"},
    {"tool_common_uses_tests", "tools/common/PluginPaths.cpp", "tests/support/TestRegistry.h",
     "tools never uses tests"},
    {"vxhost_uses_tests", "tools/vxhost/Demo.cpp", "tests/support/AddInsTree.h", "tools/vxhost uses only"},
    {"vxhost_uses_contract", "tools/vxhost/BenchSession.cpp", "contract/IvxProbeAddIn.h", nullptr},
    {"vxhost_uses_tool_common", "tools/vxhost/main.cpp", "tools/common/PluginPaths.h", nullptr},
    {"vxhost_uses_setup_codes", "tools/vxhost/Demo.cpp", "setup/SetupCodes.h", nullptr},
    {"vxhost_uses_setup", "tools/vxhost/Demo.cpp", "setup/CvxTamberSetup.h", "tools/vxhost uses only"},
    {"vxhost_uses_model", "tools/vxhost/Demo.cpp", "model/CvxTamberFpga.h", "tools/vxhost uses only"},
    {"vxhost_uses_addin", "tools/vxhost/main.cpp", "addin/CvxProbeAddInV7108.h", "tools/vxhost uses only"},
    {"vxhost_uses_crc", "tools/vxhost/main.cpp", "crc/ExportList.h", "tools/vxhost uses only"},
    {"vxhost_uses_its_window", "tools/vxhost/main.cpp", "tools/vxhost/gui/HostWindow.h", nullptr},
    {"vxhost_uses_qt_platform", "tools/vxhost/Demo.cpp", "platform/qt/QtText.h",
     "platform/qt is used only by"},
    {"vxhost_window_uses_qt_platform", "tools/vxhost/gui/HostWindow.cpp", "platform/qt/QtText.h", nullptr},
    {"vxhost_window_uses_vxhost", "tools/vxhost/gui/HostWindow.cpp", "tools/vxhost/BenchSession.h", nullptr},
    {"vxhost_window_uses_ui", "tools/vxhost/gui/HostWindow.cpp", "ui/CvxTamberMainDialog.h",
     "tools/vxhost/gui uses only"},
    {"python_uses_crc", "python/Module.cpp", "crc/ExportList.h", nullptr},
    {"python_uses_platform", "python/Module.cpp", "platform/Text.h",
     "python uses only its own files and crc"},
    {"python_uses_model", "python/Module.cpp", "model/LaneTables.h",
     "python uses only its own files and crc"},
    {"unknown_folder", "docs/Example.cpp", "platform/Text.h", "outside the folders"},
    {"folder_prefix_is_not_the_folder", "model/A.cpp", "modelx/B.h", "outside the folders"},
};

// No rule broken when expected is null, else a rule naming expected.
void ExpectRule(const std::optional<std::string>& rule, const char* expected) {
  if (!expected) {
    EXPECT_FALSE(rule) << *rule;
  } else {
    ASSERT_TRUE(rule);
    EXPECT_NE(rule->find(expected), std::string::npos) << *rule;
  }
}

class IncludeRuleTest : public testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeRuleTest, AllowsOrNamesTheRule) {
  ExpectRule(layers::BrokenIncludeRule(GetParam().file, GetParam().include), GetParam().rule);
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
    {"qt_lower_case_header_in_model", "model/CvxTamberModel.cpp", "qwidget.h", false},
    {"qt_module_lower_case_in_setup", "setup/CvxTamberSetup.cpp", "QtCore/qobject.h", false},
    {"qt_in_vxhost_window", "tools/vxhost/gui/HostWindow.cpp", "QMainWindow", true},
    {"qt_in_vxhost", "tools/vxhost/Demo.cpp", "QString", false},
    {"qt_in_vxcrc", "tools/vxcrc/main.cpp", "QtCore/QString", false},
    {"qt_in_python", "python/Module.cpp", "QString", false},
    {"quadmath_is_no_qt", "model/CvxTamberModel.cpp", "quadmath.h", true},
    {"q_header_of_another_library", "model/CvxTamberModel.cpp", "queue", true},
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

struct LineCase {
  const char* name;
  const char* file;
  const char* line;
  const char* treePath;  // the tree path of the quoted name, or nullptr when the tree has none
  const char* rule;      // a part of the rule named, or nullptr when the include is allowed
};

constexpr LineCase kLineCases[] = {
    {"quoted_tree_header", "model/CvxTamberModel.cpp", "#include \"addin/Exports.h\"", "addin/Exports.h",
     "model (layer 4)"},
    {"quoted_qt_header_in_model", "model/CvxTamberModel.cpp", "#include \"QString\"", nullptr,
     "Qt headers only in"},
    {"quoted_qt_header_in_sim", "sim/probe/SimProbe.cpp", "  #  include \"QtCore/QObject\"", nullptr,
     "Qt headers only in"},
    {"quoted_qt_header_in_ui", "ui/CvxTamberSetupTab.cpp", "#include \"QComboBox\"", nullptr, nullptr},
    {"quoted_generated_header", "addin/Version.cpp", "#include \"vx_version.h\"", nullptr, nullptr},
    {"system_qt_header_in_vxhost", "tools/vxhost/Demo.cpp", "#include <QtWidgets/QTabWidget>", nullptr,
     "Qt headers only in"},
};

class LineRuleTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineRuleTest, ParsesTheLineAndNamesTheRule) {
  const LineCase& c = GetParam();
  const std::optional<layers::Include> include = layers::ParseInclude(c.line);
  ASSERT_TRUE(include);
  const std::optional<std::string> path = c.treePath ? std::optional<std::string>(c.treePath) : std::nullopt;
  ExpectRule(layers::BrokenRule(c.file, *include, path), c.rule);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineRuleTest, testing::ValuesIn(kLineCases), NamedRow<&LineCase::name>());

TEST(ParseInclude, ReadsOnlyIncludeLines) {
  EXPECT_FALSE(layers::ParseInclude("// #include <QString>"));
  EXPECT_FALSE(layers::ParseInclude("#define include"));
  EXPECT_FALSE(layers::ParseInclude("#include \"unclosed"));
  const std::optional<layers::Include> include = layers::ParseInclude("#include <QString>");
  ASSERT_TRUE(include);
  EXPECT_FALSE(include->quoted);
  EXPECT_EQ(include->name, "QString");
}

TEST(FolderOf, TakesTheLongestFolderOfTheTable) {
  EXPECT_EQ(layers::FolderOf("platform/qt/WaitCursor.h"), "platform/qt");
  EXPECT_EQ(layers::FolderOf("platform/Text.h"), "platform");
  EXPECT_EQ(layers::FolderOf("sim/bus/I2cDevice.h"), "sim");
  EXPECT_EQ(layers::FolderOf("tools/vxhost/gui/HostWindow.cpp"), "tools/vxhost/gui");
  EXPECT_EQ(layers::FolderOf("tools/vxhost/Demo.cpp"), "tools/vxhost");
  EXPECT_EQ(layers::FolderOf("tools/vxcrc/main.cpp"), "tools");
  EXPECT_EQ(layers::FolderOf("README.md"), "");
}

}  // namespace

namespace {

constexpr char kCmakeText[] = R"(# vx_fake(vx_model) in a comment is no call
add_library(vx_hosty STATIC A.cpp)
add_executable(hosty main.cpp)
target_link_libraries(hosty PRIVATE vx_hosty vx_platform
  vx_model # the model
  $<TARGET_OBJECTS:vx_x> ${VX_READLINE} Qt6::Widgets)
my_target_link_libraries(hosty vx_ui)
)";

TEST(CmakeTargets, DefinedAndLinkedNames) {
  EXPECT_EQ(layers::DefinedTargets(kCmakeText), (std::vector<std::string>{"vx_hosty", "hosty"}));
  EXPECT_EQ(layers::LinkedNames(kCmakeText),
            (std::vector<std::string>{"vx_hosty", "vx_platform", "vx_model", "Qt6::Widgets"}));
}

// The CMake file, the file that defines the linked target, the rule.
constexpr IncludeCase kLinkCases[] = {
    {"vxhost_links_the_bench", "tools/vxhost/CMakeLists.txt", "sim/host/CMakeLists.txt", nullptr},
    {"vxhost_links_the_model", "tools/vxhost/CMakeLists.txt", "model/CMakeLists.txt",
     "tools/vxhost uses only"},
    {"vxhost_links_the_addin", "tools/vxhost/CMakeLists.txt", "addin/CMakeLists.txt",
     "tools/vxhost uses only"},
    {"sim_links_the_model", "sim/host/CMakeLists.txt", "model/CMakeLists.txt", "sim uses only"},
    {"model_links_setup", "model/CMakeLists.txt", "setup/CMakeLists.txt", nullptr},
    {"setup_links_the_model", "setup/CMakeLists.txt", "model/CMakeLists.txt", "setup (layer 2)"},
    {"tool_links_tests", "tools/vxcrc/CMakeLists.txt", "tests/support/CMakeLists.txt", "never uses tests"},
    {"top_level_file", "CMakeLists.txt", "model/CMakeLists.txt", nullptr},
};

class LinkRuleTest : public testing::TestWithParam<IncludeCase> {};

TEST_P(LinkRuleTest, AllowsOrNamesTheRule) {
  ExpectRule(layers::BrokenLinkRule(GetParam().file, GetParam().include), GetParam().rule);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkRuleTest, testing::ValuesIn(kLinkCases), NamedRow<&IncludeCase::name>());

}  // namespace
