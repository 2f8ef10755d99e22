// Every fuzz target on each of its seeds and on each input that once broke its oracle (a
// broken oracle aborts the test program with the oracle's message).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

using FuzzFunction = int (*)(const uint8_t*, size_t);

struct Target {
  const char* seeds;  // folder under fuzz/seeds
  FuzzFunction function;
};

constexpr Target kTargets[] = {
    {"xml", FuzzXmlDocument},          {"setup", FuzzSetupProperties},
    {"registry", FuzzRegistryFile},    {"hostconfig", FuzzHostConfiguration},
    {"checksum", FuzzChecksumExports}, {"setprops", FuzzSetProperties},
    {"fpga", FuzzFpgaFiles},           {"stimulus", FuzzStimulusFile},
    {"debug", FuzzDebugCommandFile},
};

FuzzFunction FunctionOf(const std::string& seeds) {
  for (const Target& target : kTargets) {
    if (seeds == target.seeds) {
      return target.function;
    }
  }
  return nullptr;
}

std::vector<uint8_t> FromHex(const char* hex) {
  std::vector<uint8_t> bytes;
  for (const char* p = hex; p[0] != 0 && p[1] != 0;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
    p += 2;
  }
  return bytes;
}

struct Reproducer {
  const char* name;
  const char* target;
  const char* hex;
};

// Inputs on which a fuzzer once found a fault, each named after the fault.
constexpr Reproducer kReproducers[] = {
    // SetChildAttribute on "<m?/>" put the attribute inside the name the parser reads.
    {"AttributeBehindAQuestionMarkName", "xml",
     "26 23 23 3e 96 21 ab bc cd 25 de 12 45 56 6a 78 3c 2f 3e 3c 2f 3e 3c 2f 3e 3c 6d 3f 2f 3e"},
    // The read-back check once looked at a child that the positions do not let one enter.
    {"AttributeReadBackWithoutAMainPosition", "xml",
     "00 01 04 09 0a 0b 4b 08 05 a7 03 1f 1a 2b 3c 00 be 01 3c 21 5b 43 3b 69 3f 3e 3c 21 2d 3c 73 2f 20 63 "
     "20 3e 3c 74 2d 01 00 3c 73 3e 3c 2f 2f"},
    // An acquisition mode the probe has no code for fails the apply (twice: the cable check
    // searches once more); the oracle once asked for the probe to stay online.
    {"UnknownAcquisitionModeGoesOfflineWithItsMessage", "setprops",
     "00 3c 50 72 6f 70 65 72 74 69 65 73 3e 0d 0a 3c 50 63 69 45 78 70 72 65 73 73 53 65 74 75 70 3e "
     "0d 0a 3c 41 63 71 4d 6f 64 65 20 4d 6f 64 65 3d 27 36 27 2f 3e 0d 0a 3c 2f 50 63 69 45 78 70 72 "
     "65 73 73 53 65 74 75 70 3e 0d 0a 3c 2f 50 72 6f 70 65 72 74 69 65 73 3e 0d 0a "},
    // A bits file without records leaves the erased flash empty, so the image cannot load.
    {"BitsFileWithoutRecordsCannotReload", "fpga",
     "56 37 31 30 38 20 32 2e 30 30 0a 50 72 6f 62 65 54 79 70 65 20 32 0a 42 6f 61 72 64 52 65 76 20 "
     "31 0a 52 2e 74 78 74 0a 56 2e 68 65 78 0a 00 23 20 63 6f 30 31 6d 6d 65 "},
};

class ReproducerTest : public testing::TestWithParam<Reproducer> {};

TEST_P(ReproducerTest, KeepsTheOracle) {
  const Reproducer& r = GetParam();
  const FuzzFunction function = FunctionOf(r.target);
  ASSERT_NE(function, nullptr) << r.target;
  const std::vector<uint8_t> bytes = FromHex(r.hex);
  EXPECT_EQ(function(bytes.data(), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Found, ReproducerTest, testing::ValuesIn(kReproducers),
                         [](const testing::TestParamInfo<Reproducer>& info) {
                           return std::string(info.param.name);
                         });

class SeedTest : public testing::TestWithParam<Target> {};

TEST_P(SeedTest, EverySeedKeepsTheOracle) {
  const std::filesystem::path folder = std::filesystem::path(VX_FUZZ_SEEDS) / GetParam().seeds;
  size_t seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    EXPECT_EQ(GetParam().function(bytes.data(), bytes.size()), 0) << entry.path();
    ++seeds;
  }
  EXPECT_GT(seeds, 0u) << folder;
}

INSTANTIATE_TEST_SUITE_P(Targets, SeedTest, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.seeds);
                         });

}  // namespace
