// vxcrc.exe against vxProtocols.dll under the Windows loader: the self-test, a checksum of
// hex text and of a file, and a library that is no checksum library refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/crc/RunProgram.h"

namespace {

crctest::ProgramRun Vxcrc(std::vector<std::string> args) {
  args.insert(args.begin(), VXCRC);
  return crctest::RunProgram(args);
}

TEST(VxcrcProgram, SelfTestPassesWithTheLibraryBesideTheBuild) {
  const crctest::ProgramRun run = Vxcrc({"--self-test", "--library", VX_PROTOCOLS_SO});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("self-test: all 18 checks passed"), std::string::npos) << run.out;
}

struct ChecksumCase {
  const char* name;
  std::vector<std::string> args;
  const char* answer;
};

class VxcrcAnswers : public testing::TestWithParam<ChecksumCase> {};

TEST_P(VxcrcAnswers, PrintTheChecksum) {
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--library", VX_PROTOCOLS_SO});
  const crctest::ProgramRun run = Vxcrc(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Standard output is text: the C library ends its lines with CR LF, as Windows programs do.
  EXPECT_EQ(run.out, std::string(GetParam().answer) + "\r\n");
}

// A file is read raw: the CR LF and the byte 0x1A (the end of a text file to the C library's
// text mode) are frame bytes like any other.
std::string RawFrameFile() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / u8"vxcrc frame \u00e9.bin";
  std::ofstream(path, std::ios::binary) << std::string(
      "12\r\n\x1a"
      "56789",
      10);
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, VxcrcAnswers,
    testing::Values(
        ChecksumCase{"HexText", {"PCIExpressLCRC32", "--hex", "31 32 33 34 35 36 37 38 39"}, "0x2639F4CB"},
        ChecksumCase{"SerialAta", {"SerialATACRC32", "--hex", "313233343536373839"}, "0xE2854060"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VxcrcProgram, ReadsAFileRawThroughANonAsciiName) {
  const std::string file = RawFrameFile();
  const crctest::ProgramRun fromFile =
      Vxcrc({"PCIExpressLCRC32", "--file", file, "--library", VX_PROTOCOLS_SO});
  const crctest::ProgramRun fromHex =
      Vxcrc({"PCIExpressLCRC32", "--hex", "31 32 0d 0a 1a 35 36 37 38 39", "--library", VX_PROTOCOLS_SO});
  std::filesystem::remove(std::filesystem::path(std::u8string(file.begin(), file.end())));
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, fromHex.out);
}

TEST(VxcrcProgram, RefusesALibraryWithoutTheExports) {
  const crctest::ProgramRun run = Vxcrc({"--self-test", "--library", VX_OTHER_SO});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("is not the checksum library"), std::string::npos) << run.err;
}

}  // namespace
