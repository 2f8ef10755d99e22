#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Registry.h"
#include "tests/support/AsUnprivilegedUser.h"
#include "tests/support/TemporaryFolder.h"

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

// Each piece of garbage reads as no key and no value, and garbage before an export does not
// hide the export's keys.
TEST(Registry, GarbageReadsAsNothing) {
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>((i * 131) & 0xFF));
  const struct {
    const char* text;
    std::string bytes;
  } rows[] = {
      {"noise", noise},
      {"an odd UTF-16 byte count", std::string("\xFF\xFE\x00", 3)},
      {"a lone bracket", "["},
      {"an empty section and an open value", "[]\n@=\""},
      {"a section without its bracket", "[HKEY_CLASSES_ROOT\\K\n@=\"v\"\n"},
      {"a value without a section", "@=\"v\"\n\"N\"=\"w\"\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const Registry registry = Registry::FromBytes(row.bytes);
    VxString value = u"untouched";
    EXPECT_FALSE(registry.HasKey(RegistryRoot::ClassesRoot, u"K"));
    EXPECT_FALSE(registry.ReadString(RegistryRoot::ClassesRoot, u"K", u"", value));
    EXPECT_FALSE(registry.ReadString(RegistryRoot::ClassesRoot, u"", u"N", value));
    EXPECT_EQ(value, u"untouched");
  }
  CheckLookups(Registry::FromBytes(noise + "\r\n" + kExport));
}

// Sets a variable for the lifetime of the object and puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* previous = std::getenv(name)) previous_ = previous;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (previous_)
      ::setenv(name_, previous_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

class RegistryFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  TemporaryFolder folder_{"vx-registry"};
  const std::filesystem::path& dir_ = folder_.path();
};

// FromFile's problem, read as a user without the superuser's right to read every file.
std::string ProblemOfUnprivilegedReader(const std::string& path) {
  return AsUnprivilegedUser([&path] {
    std::string problem;
    Registry::FromFile(path, &problem);
    return problem;
  });
}

TEST_F(RegistryFileTest, AFileThatCannotBeReadIsEmptyAndSaysWhy) {
  const auto plain = Write("plain.reg", "[HKEY_CLASSES_ROOT\\K]\n@=\"v\"\n");
  const auto huge = Write("huge.reg", "Windows Registry Editor Version 5.00\r\n");
  std::filesystem::resize_file(huge, Registry::kMaxFileBytes + 1);  // sparse: no disk
  struct Case {
    std::string path;
    std::string reason;  // empty: no problem to report
  };
  const Case cases[] = {
      {(dir_ / "absent.reg").string(), ""},
      {"/nonexistent/registry.reg", ""},
      {dir_.string(), "Is a directory"},
      {"/dev/zero", "not a regular file"},
      {(plain / "registry.reg").string(), "Not a directory"},
      {huge.string(), "File too large (the limit is 64 MiB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string problem;
    VxString value;
    EXPECT_FALSE(
        Registry::FromFile(c.path, &problem).ReadString(RegistryRoot::ClassesRoot, u"K", u"", value));
    if (c.reason.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_EQ(problem,
                "cannot read the registry file '" + c.path + "': " + c.reason + "; the registry is empty");
    }
  }
}

TEST_F(RegistryFileTest, AFileWithoutReadPermissionSaysSo) {
  const auto locked = Write("locked.reg", "[HKEY_CLASSES_ROOT\\K]\n@=\"v\"\n");
  std::filesystem::permissions(dir_, std::filesystem::perms::all);  // the reader may enter the folder
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  EXPECT_EQ(
      ProblemOfUnprivilegedReader(locked.string()),
      "cannot read the registry file '" + locked.string() + "': Permission denied; the registry is empty");
}

// The bound itself is read (a sparse file: the hole is one long line of NULs, skipped), one
// byte more is refused.
TEST_F(RegistryFileTest, AFileOfExactlyTheBoundIsRead) {
  const std::string tail = "\n[HKEY_CLASSES_ROOT\\K]\n@=\"at the bound\"\n";
  const auto file = dir_ / "bound.reg";
  {
    std::ofstream out(file, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(Registry::kMaxFileBytes - tail.size()));
    out << tail;
  }
  ASSERT_EQ(std::filesystem::file_size(file), Registry::kMaxFileBytes);
  std::string problem;
  VxString value;
  EXPECT_TRUE(
      Registry::FromFile(file.string(), &problem).ReadString(RegistryRoot::ClassesRoot, u"K", u"", value));
  EXPECT_EQ(value, u"at the bound");
  EXPECT_EQ(problem, "");
  std::ofstream(file, std::ios::binary | std::ios::app) << '\n';
  EXPECT_FALSE(Registry::FromFile(file.string(), &problem).HasKey(RegistryRoot::ClassesRoot, u"K"));
  EXPECT_NE(problem.find("File too large (the limit is 64 MiB)"), std::string::npos) << problem;
}

// A file rewritten to this many bytes with this modification time, through a new inode or
// in place.
void Rewrite(const std::filesystem::path& file, const std::string& bytes, const timespec& modified,
             bool newInode) {
  if (newInode) {
    const auto fresh = file.string() + ".new";
    std::ofstream(fresh, std::ios::binary) << bytes;
    std::filesystem::rename(fresh, file);
  } else {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  const timespec times[2] = {modified, modified};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

std::string WithValue(const std::string& value) {
  return "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"" + value + "\"\n";
}

VxString Lookup() {
  VxString value;
  EXPECT_TRUE(platform::ReadRegistryString(RegistryRoot::LocalMachine, u"A", u"N", value));
  return value;
}

// The lookups parse the file once, and again when any one of what tells a version of a file
// from the next changed: its inode, its size, or its modification time (to the nanosecond:
// two writes within one second differ only there). A rewrite that keeps all three is not seen.
TEST_F(RegistryFileTest, LookupsReadTheFileAgainWhenAnyPartOfItsStampChanged) {
  const auto file = dir_ / "registry.reg";
  const ScopedVariable registry("VX_REGISTRY", file.c_str());
  const timespec first{1700000000, 250000000};
  Rewrite(file, WithValue("aaaa"), first, false);
  EXPECT_EQ(Lookup(), u"aaaa");
  struct Step {
    const char* text;
    std::string value;
    timespec modified;
    bool newInode;
    const char16_t* seen;
  };
  const Step steps[] = {
      {"nothing that tells a change changed", "bbbb", first, false, u"aaaa"},
      {"the inode alone", "cccc", first, true, u"cccc"},
      {"the size alone", "ddddd", first, false, u"ddddd"},
      {"the time alone, by less than a second", "eeeee", {first.tv_sec, first.tv_nsec + 1}, false, u"eeeee"},
      {"the time alone, by seconds", "fffff", {first.tv_sec + 5, first.tv_nsec + 1}, false, u"fffff"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    Rewrite(file, WithValue(step.value), step.modified, step.newInode);
    EXPECT_EQ(Lookup(), step.seen);
  }
}

TEST_F(RegistryFileTest, ALookupOfAnUnreadableFileSaysWhyOnTheDebugChannel) {
  const auto file = Write("registry.reg", WithValue("first"));
  const ScopedVariable registry("VX_REGISTRY", file.c_str());
  EXPECT_EQ(Lookup(), u"first");
  EXPECT_EQ(platform::DefaultRegistryState().problem, "");
  std::filesystem::resize_file(file, Registry::kMaxFileBytes + 1);
  const ScopedVariable debug("VX_DEBUG_OUTPUT", "1");
  testing::internal::CaptureStderr();
  VxString value;
  EXPECT_FALSE(platform::ReadRegistryString(RegistryRoot::LocalMachine, u"A", u"N", value));
  const uint64_t reading = platform::DefaultRegistryState().reading;
  EXPECT_FALSE(platform::ReadRegistryString(RegistryRoot::LocalMachine, u"A", u"N", value));
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = "cannot read the registry file '" + file.string() +
                           "': File too large (the limit is 64 MiB); the registry is empty";
  EXPECT_EQ(said, line + "\n") << "said once for one version of the file";
  EXPECT_EQ(platform::DefaultRegistryState().problem, line);
  EXPECT_EQ(platform::DefaultRegistryState().reading, reading) << "not read again";
  std::filesystem::resize_file(file, 0);
  EXPECT_EQ(platform::DefaultRegistryState().problem, "");
  EXPECT_NE(platform::DefaultRegistryState().reading, reading);
}

TEST(Registry, DefaultPathFollowsTheEnvironment) {
  const ScopedVariable explicitPath("VX_REGISTRY", "/reg/registry.reg");
  const ScopedVariable config("XDG_CONFIG_HOME", "/cfg");
  const ScopedVariable home("HOME", "/home/user");
  EXPECT_EQ(Registry::DefaultPath(), "/reg/registry.reg");
  ::setenv("VX_REGISTRY", "", 1);
  EXPECT_EQ(Registry::DefaultPath(), "/cfg/vx/registry.reg") << "an empty VX_REGISTRY counts as unset";
  ::unsetenv("VX_REGISTRY");
  EXPECT_EQ(Registry::DefaultPath(), "/cfg/vx/registry.reg");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(Registry::DefaultPath(), "/home/user/.config/vx/registry.reg");
}

}  // namespace
