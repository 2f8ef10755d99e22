#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Registry.h"

using platform::Registry;
using platform::RegistryRoot;

namespace {

const char kExport[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; the add-in's class\r\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}]\r\n"
    "@=\"V7108 \\\"InfiniBand\\\" probe\"\r\n"
    "\"Count\"=dword:00000004\r\n"
    "\"Blob\"=hex:01,02,03,\\\r\n"
    "  04,05\r\n"
    "\"After\"=\"still read\"\r\n"
    "\r\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}\\HelpFileName]\r\n"
    "@=\"C:\\\\Help\\\\probe.chm\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
    "\"AddIns\"=\"C:\\\\Program Files\\\\AddIns\"\r\n"
    "this line is garbage\r\n"
    "\"Broken\"=\"no end\r\n"
    "\"Empty\"=\"\"\r\n"
    "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]\r\n"
    "\"Orphan\"=\"x\"\r\n"
    "[HKEY_CURRENT_USER\\Other]\r\n"
    "\"User\"=\"ignored\"\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\\\Vx\\Paths\\]\r\n"
    "\"Doubled\"=\"1\"\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vx\\Paths]\r\n"
    "\"Plain\"=\"2\"\r\n";

const char16_t kClassKey[] = u"CLSID\\{5BB612DB-48AE-4125-B317-05914BCB7728}";
const char16_t kLocations[] = u"SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations";

struct Lookup {
  RegistryRoot root;
  VxString key;
  VxString name;
  bool found;
  VxString value;
};

void CheckLookups(const Registry& registry) {
  const Lookup lookups[] = {
      {RegistryRoot::ClassesRoot, kClassKey, u"", true, u"V7108 \"InfiniBand\" probe"},
      {RegistryRoot::ClassesRoot, VxString(kClassKey) + u"\\HelpFileName", u"", true, u"C:\\Help\\probe.chm"},
      {RegistryRoot::ClassesRoot, u"clsid\\{5bb612db-48ae-4125-b317-05914bcb7728}", u"", true,
       u"V7108 \"InfiniBand\" probe"},
      {RegistryRoot::ClassesRoot, kClassKey, u"After", true, u"still read"},
      {RegistryRoot::ClassesRoot, kClassKey, u"Count", false, u""},
      {RegistryRoot::ClassesRoot, kClassKey, u"Blob", false, u""},
      {RegistryRoot::LocalMachine, kLocations, u"AddIns", true, u"C:\\Program Files\\AddIns"},
      {RegistryRoot::LocalMachine, kLocations, u"addins", true, u"C:\\Program Files\\AddIns"},
      {RegistryRoot::LocalMachine, kLocations, u"Empty", true, u""},
      {RegistryRoot::LocalMachine, kLocations, u"Broken", false, u""},
      {RegistryRoot::LocalMachine, kLocations, u"", false, u""},
      {RegistryRoot::LocalMachine, u"SOFTWARE\\Gone", u"Orphan", false, u""},
      {RegistryRoot::ClassesRoot, kLocations, u"AddIns", false, u""},
      // Doubled and trailing separators, in the file or in the lookup, name the same key.
      {RegistryRoot::LocalMachine, u"SOFTWARE\\Vx\\Paths", u"Doubled", true, u"1"},
      {RegistryRoot::LocalMachine, u"SOFTWARE\\Vx\\Paths", u"Plain", true, u"2"},
      {RegistryRoot::LocalMachine, u"SOFTWARE\\\\Vx\\Paths\\", u"Plain", true, u"2"},
      {RegistryRoot::ClassesRoot, VxString(kClassKey) + u"\\\\HelpFileName\\", u"", true,
       u"C:\\Help\\probe.chm"},
  };
  for (const auto& l : lookups) {
    VxString value = u"untouched";
    EXPECT_EQ(registry.ReadString(l.root, l.key, l.name, value), l.found)
        << TextToUtf8(l.key) << " " << TextToUtf8(l.name);
    EXPECT_EQ(value, l.found ? l.value : VxString(u"untouched"));
  }
}

std::string Utf16LeWithMark(const std::string& utf8) {
  const VxString text = Utf8ToText(utf8);
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

TEST(Registry, ReadsStringValuesOfAnExport) { CheckLookups(Registry::FromBytes(kExport)); }

TEST(Registry, ReadsUtf16WithByteOrderMarkAndUtf8WithMark) {
  CheckLookups(Registry::FromBytes(Utf16LeWithMark(kExport)));
  CheckLookups(Registry::FromBytes(std::string("\xEF\xBB\xBF") + kExport));
}

TEST(Registry, KeepsLongValuesWhole) {
  const std::string longValue(5000, 'v');
  const Registry registry = Registry::FromBytes("[HKEY_CLASSES_ROOT\\K]\n@=\"" + longValue + "\"\n");
  VxString value;
  ASSERT_TRUE(registry.ReadString(RegistryRoot::ClassesRoot, u"K", u"", value));
  EXPECT_EQ(value.size(), 5000u);
  EXPECT_TRUE(registry.HasKey(RegistryRoot::ClassesRoot, u"k"));
}

TEST(Registry, GarbageAndMissingFilesAreEmpty) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 131) & 0xFF));
  Registry::FromBytes(garbage);
  Registry::FromBytes("\xFF\xFE\x00");  // odd UTF-16 byte count
  Registry::FromBytes("[");
  Registry::FromBytes("[]\n@=\"");
  VxString value;
  EXPECT_FALSE(Registry::FromFile("/nonexistent/registry.reg")
                   .ReadString(RegistryRoot::ClassesRoot, u"K", u"", value));
}

TEST(Registry, AFileThatCannotBeReadIsEmptyAndSaysWhy) {
  const auto dir = std::filesystem::temp_directory_path() / "vx-registry-unreadable";
  std::filesystem::create_directories(dir);
  struct Case {
    std::string path;
    std::string reason;  // empty: no problem to report
  };
  const Case cases[] = {
      {"/nonexistent/registry.reg", ""},
      {dir.string(), "Is a directory"},
      {"/dev/zero", "not a regular file"},
      {(dir / "huge.reg").string(), "File too large (the limit is 64 MiB)"},
  };
  std::ofstream(dir / "huge.reg") << "Windows Registry Editor Version 5.00\r\n";
  std::filesystem::resize_file(dir / "huge.reg", Registry::kMaxFileBytes + 1);  // sparse: no disk
  for (const Case& c : cases) {
    std::string problem;
    VxString value;
    EXPECT_FALSE(
        Registry::FromFile(c.path, &problem).ReadString(RegistryRoot::ClassesRoot, u"K", u"", value));
    if (c.reason.empty()) {
      EXPECT_EQ(problem, "") << c.path;
    } else {
      EXPECT_NE(problem.find("'" + c.path + "': " + c.reason), std::string::npos) << problem;
    }
  }
  std::filesystem::remove_all(dir);
}

// The lookups of the add-in parse the file once, and again only when it changed: a change
// that keeps the size, the inode and the time is not seen, one that moves the time is. A file
// that cannot be read says why on the debug channel.
TEST(Registry, LookupsReadTheFileAgainOnlyWhenItChanged) {
  const auto dir = std::filesystem::temp_directory_path() / "vx-registry-cache";
  std::filesystem::create_directories(dir);
  const auto file = dir / "registry.reg";
  std::ofstream(file) << "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"first\"\n";
  ::setenv("VX_REGISTRY", file.c_str(), 1);
  VxString value;
  ASSERT_TRUE(platform::ReadRegistryString(RegistryRoot::LocalMachine, u"A", u"N", value));
  EXPECT_EQ(value, u"first");
  const auto written = std::filesystem::last_write_time(file);
  std::ofstream(file, std::ios::in | std::ios::out) << "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"other\"\n";
  std::filesystem::last_write_time(file, written);
  ASSERT_TRUE(platform::ReadRegistryString(RegistryRoot::LocalMachine, u"A", u"N", value));
  EXPECT_EQ(value, u"first") << "read again although nothing that tells a change changed";
  std::filesystem::last_write_time(file, written + std::chrono::seconds(1));
  ASSERT_TRUE(platform::ReadRegistryString(RegistryRoot::LocalMachine, u"A", u"N", value));
  EXPECT_EQ(value, u"other");
  std::filesystem::resize_file(file, Registry::kMaxFileBytes + 1);
  ::setenv("VX_DEBUG_OUTPUT", "1", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(platform::ReadRegistryString(RegistryRoot::LocalMachine, u"A", u"N", value));
  const std::string said = testing::internal::GetCapturedStderr();
  ::unsetenv("VX_DEBUG_OUTPUT");
  EXPECT_EQ(said, "cannot read the registry file '" + file.string() +
                      "': File too large (the limit is 64 MiB); the registry is empty\n");
  ::unsetenv("VX_REGISTRY");
  std::filesystem::remove_all(dir);
}

TEST(Registry, DefaultPathFollowsTheEnvironment) {
  const auto dir = std::filesystem::temp_directory_path() / "vx-registry-test";
  std::filesystem::create_directories(dir);
  const auto file = (dir / "registry.reg").string();
  std::ofstream(file) << "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"from file\"\n";
  ::setenv("VX_REGISTRY", file.c_str(), 1);
  EXPECT_EQ(Registry::DefaultPath(), file);
  VxString value;
  EXPECT_TRUE(platform::ReadRegistryString(RegistryRoot::LocalMachine, u"A", u"N", value));
  EXPECT_EQ(value, u"from file");
  ::unsetenv("VX_REGISTRY");
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(Registry::DefaultPath(), "/cfg/vx/registry.reg");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/user", 1);
  EXPECT_EQ(Registry::DefaultPath(), "/home/user/.config/vx/registry.reg");
  std::filesystem::remove_all(dir);
}

}  // namespace
