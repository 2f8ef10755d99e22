/*
 * Checks the reading of registry text and the lookups built on it. Each registry test first
 * describes its keys as .reg text in a TestRegistry, then calls the lookups and compares the text
 * they give. Only ReadRegistryText reports failure through its result; the lookups above it turn a
 * failure into empty text. The host locations are shared by the whole module, so the tests that
 * change them run in a fixture that puts them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "contract/IvxProbeAddIn.h"
#include "services/RegistryLookup.h"
#include "tests/support/TestRegistry.h"

using platform::RegistryRoot;

namespace {

// Must spell the same identifier as the key paths in the registry texts below, or the class
// lookups find nothing.
const char16_t kClassIdText[] = u"{5BB612DB-48AE-4125-B317-05914BCB7728}";

// Restores the module-wide host locations after a test changed them.
class HostLocationsTest : public ::testing::Test {
 protected:
  void TearDown() override { ModuleHostLocations() = saved_; }

 private:
  // Filled while the fixture is constructed, before the test body runs, so it holds the value from
  // before the change.
  HostLocations saved_ = ModuleHostLocations();
};

}  // namespace

TEST(FormatClassIdTest, UpperCaseWithBracesAndPadding) {
  EXPECT_EQ(FormatClassId(CLSID_vxProbeAddInV7108), kClassIdText);
  // The first two of the eight bytes form the fourth group, 0001, and the other six form the last,
  // 020304050BFF.
  const GUID small = {0x1, 0x2, 0xA, {0, 1, 2, 3, 4, 5, 0xB, 0xFF}};
  EXPECT_EQ(FormatClassId(small), u"{00000001-0002-000A-0001-020304050BFF}");
}

TEST(ReadRegistryTextTest, ValuesUpTo260CharactersAreRead) {
  const std::string fits(260, 'a');
  const std::string tooLong(261, 'b');
  TestRegistry registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Probe]\r\n@=\"default\"\r\n\"Fits\"=\"" + fits +
                        "\"\r\n\"TooLong\"=\"" + tooLong + "\"\r\n");
  VxString text = u"unchanged";
  ASSERT_TRUE(ReadRegistryText(RegistryRoot::LocalMachine, u"SOFTWARE\\Probe", u"Fits", text));
  EXPECT_EQ(text, VxString(260, u'a'));

  // Set again because the successful read replaced it; only then does the next comparison show
  // that a refused read writes nothing.
  text = u"unchanged";
  EXPECT_FALSE(ReadRegistryText(RegistryRoot::LocalMachine, u"SOFTWARE\\Probe", u"TooLong", text));
  EXPECT_EQ(text, u"unchanged");

  // An empty value name reads the default value, the @ line of the key.
  ASSERT_TRUE(ReadRegistryText(RegistryRoot::LocalMachine, u"SOFTWARE\\Probe", u"", text));
  EXPECT_EQ(text, u"default");
}

TEST(ReadRegistryTextTest, MissingKeyOrValueLeavesTextUnchanged) {
  TestRegistry registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Probe]\r\n\"Name\"=\"x\"\r\n");
  VxString text = u"unchanged";
  EXPECT_FALSE(ReadRegistryText(RegistryRoot::LocalMachine, u"SOFTWARE\\Other", u"Name", text));
  EXPECT_FALSE(ReadRegistryText(RegistryRoot::LocalMachine, u"SOFTWARE\\Probe", u"Missing", text));
  EXPECT_FALSE(ReadRegistryText(RegistryRoot::ClassesRoot, u"SOFTWARE\\Probe", u"Name", text));
  EXPECT_EQ(text, u"unchanged");
}

TEST(RegistryLookupTest, ProductNameAndHelpFileComeFromTheClassKey) {
  TestRegistry registry(
      "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}]\r\n@=\"V7108 Probe\"\r\n"
      "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}\\HelpFileName]\r\n"
      "@=\"C:\\\\Help\\\\V7108.chm\"\r\n");
  EXPECT_EQ(ProductName(CLSID_vxProbeAddInV7108), u"V7108 Probe");
  EXPECT_EQ(HelpFilePath(kClassIdText), u"C:\\Help\\V7108.chm");
  EXPECT_EQ(HelpFilePath(u"{00000000-0000-0000-0000-000000000000}"), u"");
}

TEST(RegistryLookupTest, OverlongProductNameCountsAsMissing) {
  TestRegistry registry("[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}]\r\n@=\"" +
                        std::string(261, 'n') + "\"\r\n");
  EXPECT_EQ(ProductName(CLSID_vxProbeAddInV7108), u"");
}

TEST_F(HostLocationsTest, LogicAnalyzerHostUsesTheFixedLocationsKey) {
  TestRegistry registry(
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
      "\"AddIns\"=\"C:\\\\LA\\\\AddIns\"\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Scope\\Locations]\r\n\"AddIns\"=\"C:\\\\MSO\\\\AddIns\"\r\n");
  // Default locations select the Logic Analyzer key, although the Scope key exists as well.
  ModuleHostLocations() = HostLocations{};
  EXPECT_EQ(LocationsValue(u"AddIns"), u"C:\\LA\\AddIns");
  EXPECT_EQ(LocationsValue(u"Missing"), u"");

  ModuleHostLocations() = HostLocations{true, u"SOFTWARE\\Scope\\Locations"};
  EXPECT_EQ(LocationsValue(u"AddIns"), u"C:\\MSO\\AddIns");
}
