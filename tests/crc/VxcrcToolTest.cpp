// The vxcrc program, run as a protocol engineer runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/crc/RunProgram.h"
#include "tests/support/RowNames.h"

namespace {

namespace fs = std::filesystem;
using crctest::ProgramRun;

ProgramRun Vxcrc(std::vector<std::string> args, const std::string& standardInput = {}) {
  args.insert(args.begin(), VXCRC);
  return crctest::RunProgram(args, standardInput);
}

size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class TempFolder : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vxcrc_tool_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST(Vxcrc, ComputesOverHexTextWithOrWithoutSpaces) {
  for (const char* hex : {"31 32 33 34 35 36 37 38 39", "313233343536373839", " 3132 33\t34353637 3839 "}) {
    const ProgramRun run = Vxcrc({"PCIExpressLCRC32", "--hex", hex});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "0x2639F4CB\n") << hex;
  }
}

TEST(Vxcrc, PrintsAsManyDigitsAsTheResultIsWide) {
  // 15, 11 and 7 bits: the top digit holds the bits beyond the last multiple of 4.
  EXPECT_EQ(Vxcrc({"CANCRC15", "--hex", "313233343536373839"}).out, "0x42CF\n");
  EXPECT_EQ(Vxcrc({"FlexRayCRC11", "--hex", "00"}).out, "0x68F\n");
  EXPECT_EQ(Vxcrc({"AdvancedSwitchingHeaderCRC", "--hex", "0102030405060708"}).out, "0x20\n");
  EXPECT_EQ(Vxcrc({"FlexRayCRC24_A", "--hex", "313233343536373839"}).out, "0x7979BD\n");
  EXPECT_EQ(Vxcrc({"SPI42DIP4", "--hex", "1230"}).out, "0xF\n");
  EXPECT_EQ(Vxcrc({"LPCSwapNibbles", "--hex", "12"}).out, "0x0\n");
}

// VX_CRC_PATH picks the library's code path when it loads; every path gives the same answers.
TEST(Vxcrc, AnswersAlikeOnEveryCodePath) {
  std::string frame(5003, '\0');
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<char>(i * 131 + (i >> 7));
  for (const char* name :
       {"PCIExpressLCRC32", "InfinibandGlobalICRC32", "SASCRC32", "SerialATACRC32", "WiMediaCRC",
        "PCIExpressLCRC16", "RapidIOCCITT", "FlexRayCRC24_A", "CANCRC15", "FlexRayCRC11"}) {
    const std::string input = name == std::string("SASCRC32") ? frame.substr(0, 5000) : frame;
    const ProgramRun portable =
        crctest::RunProgram({"/usr/bin/env", "VX_CRC_PATH=portable", VXCRC, name}, input);
    ASSERT_EQ(portable.exitCode, 0) << portable.err;
    for (const char* path : {"pclmul", "vpclmul", "vpclmul512"}) {
      const ProgramRun run =
          crctest::RunProgram({"/usr/bin/env", std::string("VX_CRC_PATH=") + path, VXCRC, name}, input);
      EXPECT_EQ(run.out, portable.out) << name << " on " << path;
    }
  }
}

TEST(Vxcrc, ReadsRawBytesFromStandardInput) {
  const ProgramRun run = Vxcrc({"SerialATACRC32"}, "123456789");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "0xE2854060\n");
}

TEST_F(TempFolder, ReadsRawBytesFromAFile) {
  const fs::path file = folder_ / "frame.bin";
  std::ofstream(file, std::ios::binary) << "123456789";
  const ProgramRun run = Vxcrc({"FlexRayCRC24_B", "--file", file.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "0x1F23B8\n");
}

TEST(Vxcrc, ShowsTheBufferAfterTheCall) {
  EXPECT_EQ(Vxcrc({"RapidIOCCITT", "--hex", "9c 32 33", "--show-buffer"}).out.substr(7),
            "buffer: 00 32 33\n");
  EXPECT_EQ(Vxcrc({"LPCSwapNibbles", "--show-buffer", "--hex", "12 ab"}).out, "0x0\nbuffer: 21 ba\n");
  EXPECT_EQ(Vxcrc({"PCIExpressLCRC32", "--show-buffer", "--hex", "12 ab"}).out.substr(11),
            "buffer: unchanged\n");
}

TEST(Vxcrc, ListsEveryExportWithItsResult) {
  const ProgramRun run = Vxcrc({"--list"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(LineCount(run.out), 18u);
  EXPECT_NE(run.out.find("AdvancedSwitchingHeaderCRC  7-bit CRC\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("SPI42DIP4                   4-bit DIP-4 (changes the buffer)\n"), std::string::npos)
      << run.out;
}

TEST(Vxcrc, AnswersHelpAndVersion) {
  const ProgramRun help = Vxcrc({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Usage: vxcrc [OPTIONS] [NAME]"), std::string::npos) << help.out;
  for (const char* option :
       {"--hex HEX", "--file FILE", "--show-buffer", "--list", "--self-test", "--library PATH"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  const ProgramRun version = Vxcrc({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("vxcrc 1.", 0), 0u) << version.out;
}

TEST(Vxcrc, SelfTestPassesWithTheBuiltLibrary) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--self-test"},
        std::vector<std::string>{"--self-test", "--library", VX_PROTOCOLS_SO}}) {
    const ProgramRun run = Vxcrc(args);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(LineCount(run.out), 19u) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
  }
}

TEST(Vxcrc, SelfTestFailsOnAWrongAnswer) {
  const ProgramRun run = Vxcrc({"--self-test", "--library", VX_BROKEN_SO});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.exitCode, 2);
  EXPECT_NE(run.out.find("FAIL  PCIExpressLCRC32: result 0x00000000, expected 0x2639F4CB\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("checks FAILED"), std::string::npos) << run.out;
}

TEST_F(TempFolder, LoadsTheLibraryBesideItselfFirst) {
  fs::copy_file(VXCRC, folder_ / "vxcrc");
  fs::copy_file(VX_BROKEN_SO, folder_ / "vxProtocols.so");
  const ProgramRun run = crctest::RunProgram({(folder_ / "vxcrc").string(), "--self-test"});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find((folder_ / "vxProtocols.so").string()), std::string::npos) << run.out;
}

// A captured frame with its checksum field: the known answers of the list, whose result
// covers all but the field, with the result written into the field as the frame carries it.
struct CarriedField {
  const char* what;
  const char* name;
  const char* frame;  // hex
  int exitCode;
  const char* out;
};

class VxcrcVerify : public testing::TestWithParam<CarriedField> {};

TEST_P(VxcrcVerify, ComparesTheFieldTheFrameCarries) {
  const ProgramRun run = Vxcrc({GetParam().name, "--verify", "--hex", GetParam().frame});
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, "");
}

const CarriedField kCarriedFields[] = {
    {"EcrcMatches", "PCIExpressECRC32", "3132333435 dcb76fbb", 0,
     "ok: the frame carries its PCIExpressECRC32 0xDCB76FBB\n"},
    // The variant bits are ones in the computation only: the frame's own bits do not matter.
    {"EcrcMatchesWhateverTheVariantBits", "PCIExpressECRC32", "3032333435 dcb76fbb", 0,
     "ok: the frame carries its PCIExpressECRC32 0xDCB76FBB\n"},
    {"EcrcBytesReversed", "PCIExpressECRC32", "3132333435 bb6fb7dc", 1,
     "mismatch: the frame carries 0xBB6FB7DC, its PCIExpressECRC32 is 0xDCB76FBB\n"},
    {"LocalIcrcMatches", "InfinibandLocalICRC32", "303132333435363738396162 22118756", 0,
     "ok: the frame carries its InfinibandLocalICRC32 0x22118756\n"},
    {"GlobalIcrcMatches", "InfinibandGlobalICRC32", "303132333435363738396162 529c8201", 0,
     "ok: the frame carries its InfinibandGlobalICRC32 0x529C8201\n"},
    {"GlobalIcrcOneBitOff", "InfinibandGlobalICRC32", "303132333435363738396162 529c8200", 1,
     "mismatch: the frame carries 0x529C8200, its InfinibandGlobalICRC32 is 0x529C8201\n"},
    // DIP-4 sits in the low nibble of the last byte; its high nibble is data.
    {"Dip4Matches", "SPI42DIP4", "3132333435363738 3e", 0, "ok: the frame carries its SPI42DIP4 0xE\n"},
    {"Dip4Differs", "SPI42DIP4", "3132333435363738 39", 1,
     "mismatch: the frame carries 0x9, its SPI42DIP4 is 0xE\n"},
};

INSTANTIATE_TEST_SUITE_P(Frames, VxcrcVerify, testing::ValuesIn(kCarriedFields),
                         NamedRow<&CarriedField::what>());

TEST(Vxcrc, HelpNamesTheExportsVerifyWorksFor) {
  const ProgramRun help = Vxcrc({"--help"});
  EXPECT_NE(help.out.find("InfinibandGlobalICRC32, InfinibandLocalICRC32, PCIExpressECRC32, SPI42DIP4"),
            std::string::npos)
      << help.out;
}

struct BadUse {
  const char* what;
  std::vector<std::string> args;
  const char* message;  // part of the one error line
};

class VxcrcBadUse : public testing::TestWithParam<BadUse> {};

TEST_P(VxcrcBadUse, ExitsWithTwoAndOneLineNamingTheProblem) {
  const ProgramRun run = Vxcrc(GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(LineCount(run.err), 1u) << run.err;
  EXPECT_EQ(run.err.rfind("vxcrc: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

const BadUse kBadUses[] = {
    {"HexNotADigit", {"PCIExpressLCRC32", "--hex", "12 3g"}, "'g' at position 5 is not a hex digit"},
    {"HexHalfByte", {"PCIExpressLCRC32", "--hex", "12 3 45"}, "position 4 is half a byte"},
    {"HexOddAtEnd", {"PCIExpressLCRC32", "--hex", "123"}, "last digit is half a byte"},
    {"UnknownName", {"NoSuchCRC", "--hex", "00"}, "unknown export 'NoSuchCRC'"},
    {"MissingFile",
     {"CANCRC15", "--file", "/nonexistent/frame.bin"},
     "cannot read '/nonexistent/frame.bin': No such file or directory"},
    {"FolderAsFile", {"CANCRC15", "--file", "/"}, "cannot read '/': Is a directory"},
    {"DeviceAsFile", {"CANCRC15", "--file", "/dev/zero"}, "cannot read '/dev/zero': not a regular file"},
    {"MissingLibrary",
     {"--self-test", "--library", "/nonexistent/vxProtocols.so"},
     "cannot load '/nonexistent/vxProtocols.so'"},
    {"NotTheChecksumLibrary",
     {"--self-test", "--library", VX_OTHER_SO},
     "'" VX_OTHER_SO "' is not the checksum library: it has none of the 18 checksum exports"},
    {"NoName", {"--hex", "00"}, "no export name given"},
    {"OutsideTheLimits",
     {"SASCRC32", "--hex", "010203"},
     "a frame of 3 bytes is outside the limits of SASCRC32 (a length of 0 or one that is not a multiple of 4 "
     "gives 0)"},
    {"EmptyFrameOutsideTheLimits",
     {"SerialATACRC32", "--hex", ""},
     "a frame of 0 bytes is outside the limits"},
    {"VerifyOutsideTheLimits",
     {"InfinibandLocalICRC32", "--verify", "--hex", "00"},
     "a frame of 1 byte is outside the limits of InfinibandLocalICRC32"},
    {"VerifyWithoutAFixedField", {"CANCRC15", "--verify", "--hex", "00"}, "has a fixed place: Infiniband"},
    {"VerifyShowingTheBuffer",
     {"SPI42DIP4", "--verify", "--show-buffer", "--hex", "00"},
     "it has no --show-buffer"},
    {"ListAndSelfTest", {"--list", "--self-test"}, "give one of --verify, --list and --self-test"},
    {"ListAndVerify", {"--list", "--verify", "SPI42DIP4"}, "give one of --verify, --list and --self-test"},
    {"ListWithAName", {"--list", "SASCRC32"}, "--list takes no export name"},
    {"SelfTestWithBytes", {"--self-test", "--hex", "00"}, "--self-test takes no export name, no bytes"},
    {"UnknownOption", {"CANCRC15", "--hexx", "00"}, "unknown option '--hexx'"},
    {"OptionWithoutValue", {"CANCRC15", "--hex"}, "--hex needs a value"},
    {"TwoSources", {"CANCRC15", "--hex", "00", "--file", "f"}, "give the bytes once"},
    {"HexTwice", {"CANCRC15", "--hex", "00", "--hex", "01"}, "give the bytes once"},
    {"TwoNames", {"CANCRC15", "SASCRC32", "--hex", "00"}, "unexpected argument 'SASCRC32'"},
    {"NameWithLineBreak", {"Bad\nName", "--hex", "00"}, "unknown export 'Bad\\x0aName'"},
    {"FileWithControlCharacters",
     {"CANCRC15", "--file", "/nonexistent/a\nb\tc"},
     "cannot read '/nonexistent/a\\x0ab\\x09c': No such file or directory"},
};

INSTANTIATE_TEST_SUITE_P(Cases, VxcrcBadUse, testing::ValuesIn(kBadUses), NamedRow<&BadUse::what>());

}  // namespace
