#pragma once
// vxhost's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vxhost {

enum class Mode { Demo, Shell, Run, Gui, Help };

struct HostOptions {
  Mode mode = Mode::Shell;
  std::string script;      // Mode::Run
  std::string library;     // empty: the add-in built beside the tool
  std::string configFile;  // host configuration file: loaded at start when present, written by "save"
  int modules = 4;         // analyzer modules, cabled to groups W, X, ... in order
  int boardRev = 1;
  int cable = 6;  // cable code 0..7; 8 = none plugged
  uint32_t i2cClockHz = 100000;
  std::string instrument = "LogicAnalyzer";
  std::string environment = "Default";
  double timeScale = 0;  // waits of the add-in; 0 = none (the simulator needs none)
  bool quiet = false;
  bool json = false;
  int defaultAnswer = 2;  // 1 yes, 2 no: for questions nobody answers
};

// False with a one-line reason for a bad command line.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

std::string HostUsage();

}  // namespace vxhost
