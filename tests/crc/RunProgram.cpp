#include "tests/crc/RunProgram.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Process.h"

namespace crctest {
namespace {

// A name of this run's own: the program's start time and a count of the runs.
std::string TempPath(const char* tag) {
  static const auto start = std::chrono::steady_clock::now().time_since_epoch().count();
  static std::atomic<unsigned> runs{0};
  const std::string name = "vxcrc_test_" + std::to_string(start) + "_" + std::to_string(runs++) + "_" + tag;
  return (std::filesystem::temp_directory_path() / name).string();
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& standardInput) {
  const std::string inPath = TempPath("in"), outPath = TempPath("out"), errPath = TempPath("err");
  std::ofstream(inPath, std::ios::binary) << standardInput;
  ProgramRun run;
  run.exitCode = platform::RunProgramWithFiles(argv, inPath, outPath, errPath);
  run.out = Slurp(outPath);
  run.err = Slurp(errPath);
  for (const std::string& path : {inPath, outPath, errPath}) std::remove(path.c_str());
  return run;
}

}  // namespace crctest
