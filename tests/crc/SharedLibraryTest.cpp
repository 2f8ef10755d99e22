// vxProtocols.so as a host sees it: exactly the 18 names, each callable through dlsym.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "crc/CheckValues.h"
#include "crc/ExportList.h"
#include "tests/crc/ReferenceCrc.h"
#include "tests/crc/RunProgram.h"

namespace {

// Columns count from 0 and are split at white space; a line with too few fields adds nothing.
std::set<std::string> WordsInColumn(const std::string& text, size_t column) {
  std::set<std::string> words;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string field;
    for (size_t i = 0; i <= column && fields >> field; ++i) {
      if (i == column) words.insert(field);
    }
  }
  return words;
}

TEST(SharedLibrary, ExportsExactlyTheEighteenNames) {
  const crctest::ProgramRun nm = crctest::RunProgram({VX_NM, "-D", "--defined-only", VX_PROTOCOLS_SO});
  ASSERT_EQ(nm.exitCode, 0) << nm.err;
  std::set<std::string> expected;
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) expected.insert(std::string(info.name));
  // An nm line holds address, type and name, so the name is in column 2. Comparing whole sets
  // catches an extra export as well as a missing one.
  EXPECT_EQ(WordsInColumn(nm.out, 2), expected) << nm.out;
}

TEST(SharedLibrary, NeedsNoOtherLibraryOfTheProject) {
  const crctest::ProgramRun readelf = crctest::RunProgram({VX_READELF, "-d", VX_PROTOCOLS_SO});
  ASSERT_EQ(readelf.exitCode, 0) << readelf.err;
  std::istringstream lines(readelf.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("(NEEDED)") != std::string::npos) {
      // The search covers the whole line, so any needed library with "vx" in its name fails the
      // test.
      EXPECT_EQ(line.find("vx"), std::string::npos) << line;
    }
  }
}

// Each test loads the library afresh and closes it afterwards. A failed load is fatal in SetUp,
// which skips the test body, but TearDown still runs and so checks the handle.
class LoadedLibrary : public testing::Test {
 protected:
  void SetUp() override {
    // RTLD_NOW makes an unresolved function fail here and not at its first call; RTLD_LOCAL keeps
    // the names out of the global scope, so they are looked up through the handle.
    handle_ = dlopen(VX_PROTOCOLS_SO, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  void TearDown() override {
    if (handle_) dlclose(handle_);
  }
  vx::crc::ExportFunction Find(std::string_view name) {
    // A string_view need not end in a zero byte, which dlsym requires, hence the temporary string.
    return reinterpret_cast<vx::crc::ExportFunction>(dlsym(handle_, std::string(name).c_str()));
  }
  void* handle_ = nullptr;
};

TEST_F(LoadedLibrary, EveryExportGivesItsCheckValue) {
  for (const vx::crc::CheckValue& check : vx::crc::kCheckValues) {
    const vx::crc::ExportFunction function = Find(check.name);
    ASSERT_NE(function, nullptr) << check.name;
    // Exports take a writable buffer and some change it, so each gets its own copy of the input.
    std::string frame(check.input);
    EXPECT_EQ(static_cast<uint32_t>(
                  function(reinterpret_cast<uint8_t*>(frame.data()), static_cast<uint32_t>(frame.size()))),
              check.result)
        << check.name;
  }
}

TEST_F(LoadedLibrary, TheTwoNamesOfTheLinkCrc16AreOneFunction) {
  EXPECT_EQ(Find("PCIExpressLCRC16"), Find("Infiniband16bCRC"));
}

}  // namespace
