#pragma once
// Runs a program to its end and collects what it printed.
#include <string>
#include <vector>

namespace crctest {

struct ProgramRun {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& standardInput = {});

}  // namespace crctest
