// vxProtocols.so as the loader sees it: exactly the 18 dynamic names, no library of ours needed.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "crc/ExportList.h"
#include "tests/crc/RunProgram.h"

namespace {

// Fields are separated by whitespace and counted from 0. A line with too few fields adds nothing,
// and a repeated word is kept once.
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
  // Undefined symbols are left out because nm prints no address for them, which would shift their
  // names to column 1.
  const crctest::ProgramRun nm = crctest::RunProgram({VX_NM, "-D", "--defined-only", VX_PROTOCOLS_SO});
  ASSERT_EQ(nm.exitCode, 0) << nm.err;
  std::set<std::string> expected;
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) expected.insert(std::string(info.name));
  // A defined symbol's line reads address, type, name, so column 2 is the name. Comparing whole
  // sets fails on an extra export as well as a missing one.
  EXPECT_EQ(WordsInColumn(nm.out, 2), expected) << nm.out;
}

TEST(SharedLibrary, NeedsNoOtherLibraryOfTheProject) {
  const crctest::ProgramRun readelf = crctest::RunProgram({VX_READELF, "-d", VX_PROTOCOLS_SO});
  ASSERT_EQ(readelf.exitCode, 0) << readelf.err;
  std::istringstream lines(readelf.out);
  for (std::string line; std::getline(lines, line);) {
    // Other dynamic entries, such as a SONAME, may legitimately contain "vx".
    if (line.find("(NEEDED)") != std::string::npos) {
      EXPECT_EQ(line.find("vx"), std::string::npos) << line;
    }
  }
}

}  // namespace
