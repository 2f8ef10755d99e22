// The host's configuration store and its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/host/HostConfigStore.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using sim::HostConfigStore;

// Gives the tests a folder of their own and raw byte access to the files in it. Both helpers open
// in binary mode, so line ends reach the store, and the checks, exactly as written.
class HostConfigStoreTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test builds paths from an
  // empty folder name.
  void SetUp() override { ASSERT_FALSE(folder.empty()); }

  std::string PathOf(const char* name) const { return (folder / name).string(); }
  void WriteFile(const std::string& path, std::string_view bytes) const {
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before a test loads it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // Must stay declared before folder: members are initialized in declaration order, and folder
  // refers to this object's path.
  TemporaryFolder temporary{"vx-simhost"};
  const std::filesystem::path& folder = temporary.path();
};

TEST_F(HostConfigStoreTest, EveryTextSurvivesTheFile) {
  HostConfigStore store;
  const VxString texts[] = {
      u"",
      u"<Properties>\r\n<Setup AcqMode='0'/>\r\n</Properties>\r\n",
      u"tab\there, back\\slash, \\n not a line end",
      u"V7108A/B \u00e9\u4e2d \U0001F600",
      VxString(u"lone \xD800 surrogate and \x01 control"),
      u"#not a comment",
  };
  int index = 0;
  for (const VxString& text : texts)
    store.SetString(u"Probe\tA\n", VxString(u"Name ") + char16_t(u'0' + index++), text);
  store.SetLong(u"Probe\tA\n", u"ConfigVersion", 1);
  // The smallest 32-bit number is written as a subtraction because 2147483648 does not fit an int
  // literal.
  store.SetLong(u"B", u"ModuleHandle0", -2147483647 - 1);
  store.SetLong(u"B", u"ModuleHandle1", 2147483647);

  std::string error;
  const std::string path = PathOf("host.cfg");
  ASSERT_TRUE(store.SaveToFile(path, error)) << error;
  HostConfigStore loaded;
  ASSERT_TRUE(loaded.LoadFromFile(path, error)) << error;
  EXPECT_EQ(loaded, store);
  EXPECT_EQ(*loaded.FindString(u"Probe\tA\n", u"Name 1"), texts[1]);
  EXPECT_EQ(*loaded.FindLong(u"B", u"ModuleHandle0"), -2147483647 - 1);
  EXPECT_EQ(loaded.FindLong(u"B", u"Name 1"), nullptr);
  // Every item stays on its own line, whatever the texts hold.
  const std::string bytes = ReadFile(path);
  // One header line, two instance lines, seven items for the first instance (six texts and
  // ConfigVersion) and two for B make 12. A line end written raw from a text or key would raise
  // the count.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1 + 2 + 7 + 2);
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
}

// A carriage return left on a line would show here: "1\r" would not read as a number, and the
// string would come back one character too long.
TEST_F(HostConfigStoreTest, CrLfFilesCommentsAndBlankLinesRead) {
  HostConfigStore store;
  std::string error;
  ASSERT_TRUE(
      store.FromText("vx-host-configuration 1\r\n\r\n# saved by hand\r\ninstance\tV7108\r\n"
                     "long\tConfigVersion\t1\r\nstring\tAddInInstanceName\tV7108A/B\r\n",
                     error))
      << error;
  EXPECT_EQ(*store.FindLong(u"V7108", u"ConfigVersion"), 1);
  EXPECT_EQ(*store.FindString(u"V7108", u"AddInInstanceName"), u"V7108A/B");
}

struct MalformedCase {
  const char* what;
  std::string_view text;
  const char* reason;
};

// Each row breaks one rule of the format. For example, 2147483648 is one above the largest 32-bit
// number, and in the UTF-8 row the byte C3 opens a two-byte sequence that 28 cannot continue.
constexpr MalformedCase kMalformed[] = {
    {"empty", "", "empty file"},
    {"no header", "instance\tA\n", "line 1: not an emulated host configuration"},
    {"later version", "vx-host-configuration 2\n", "line 1: not an emulated host configuration"},
    {"value first", "vx-host-configuration 1\nlong\tA\t1\n",
     "line 2: a value before the first instance line"},
    {"unknown item", "vx-host-configuration 1\ninstance\tA\ndouble\tX\t1.5\n",
     "line 3: unknown item \"double\""},
    {"not a number", "vx-host-configuration 1\ninstance\tA\nlong\tX\t12a\n",
     "line 3: \"12a\" is not a 32-bit number"},
    {"too big", "vx-host-configuration 1\ninstance\tA\nlong\tX\t2147483648\n",
     "line 3: \"2147483648\" is not a 32-bit"},
    {"empty number", "vx-host-configuration 1\ninstance\tA\nlong\tX\t\n",
     "line 3: \"\" is not a 32-bit number"},
    {"missing value", "vx-host-configuration 1\ninstance\tA\nstring\tX\n",
     "line 3: a string line has a name and a value"},
    {"extra field", "vx-host-configuration 1\ninstance\tA\nstring\tX\ty\tz\n", "line 3: a string line has"},
    {"instance without key", "vx-host-configuration 1\ninstance\n", "line 2: an instance line has one key"},
    {"twice a name", "vx-host-configuration 1\ninstance\tA\nlong\tX\t1\nstring\tX\ty\n",
     "line 4: \"X\" appears twice"},
    {"twice an instance", "vx-host-configuration 1\ninstance\tA\ninstance\tA\n",
     "line 3: instance \"A\" appears twice"},
    {"bad escape", "vx-host-configuration 1\ninstance\tA\nstring\tX\ta\\qb\n", "line 3: unknown escape \\q"},
    {"short \\u", "vx-host-configuration 1\ninstance\tA\nstring\tX\t\\u12\n", "line 3: \\u needs four"},
    {"trailing backslash", "vx-host-configuration 1\ninstance\tA\nstring\tX\tab\\\n",
     "line 3: a backslash ends"},
    {"bad UTF-8", "vx-host-configuration 1\ninstance\tA\nstring\tX\t\xC3\x28\n", "line 3: not valid UTF-8"},
};

class MalformedConfigTest : public HostConfigStoreTest,
                            public ::testing::WithParamInterface<MalformedCase> {};

// Loads over a store that already holds a value, so a loader that cleared or partly filled the
// store before finding the bad line would fail the last comparison.
TEST_P(MalformedConfigTest, IsRefusedWithItsLineAndLosesNothing) {
  HostConfigStore store;
  store.SetString(u"V7108", u"AddInInstanceName", u"kept");
  const HostConfigStore before = store;
  const std::string path = PathOf("bad.cfg");
  WriteFile(path, GetParam().text);
  std::string error;
  EXPECT_FALSE(store.LoadFromFile(path, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  // Searching backwards from position 0 can match just at the start, so this checks that the error
  // begins with the path.
  EXPECT_EQ(error.rfind(path, 0), 0u) << "the reason names the file: " << error;
  EXPECT_EQ(store, before);
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedConfigTest, ::testing::ValuesIn(kMalformed), [](const auto& info) {
  std::string name;
  // GoogleTest accepts only letters, digits and underscores in these names, so "bad UTF-8" becomes
  // "bad_UTF_8". Two rows must not end up with the same name.
  for (char c : std::string_view(info.param.what)) name += std::isalnum(c) ? c : '_';
  return name;
});

TEST_F(HostConfigStoreTest, AMissingFileIsAnErrorAndAFailedSaveKeepsTheOldFile) {
  HostConfigStore store;
  std::string error;
  EXPECT_FALSE(store.LoadFromFile(PathOf("missing.cfg"), error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);

  const std::string path = PathOf("host.cfg");
  store.SetLong(u"A", u"ConfigVersion", 1);
  ASSERT_TRUE(store.SaveToFile(path, error)) << error;
  const std::string saved = ReadFile(path);
  // The temporary file cannot be created where a folder of its name stands.
  std::filesystem::create_directory(path + ".tmp");
  // The value differs from the saved one, so the byte comparison below would notice if the failed
  // save had touched the file.
  store.SetLong(u"A", u"ConfigVersion", 2);
  EXPECT_FALSE(store.SaveToFile(path, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
  EXPECT_EQ(ReadFile(path), saved);
}

}  // namespace
