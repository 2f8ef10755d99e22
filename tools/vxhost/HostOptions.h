#pragma once
// vxhost's command line.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/CommandLineParser.h"

namespace vxhost {

enum class Mode { Demo, Shell, Run, Gui, Help };

struct HostOptions {
  Mode mode = Mode::Shell;
  std::string script;      // Mode::Run
  std::string helpTopic;   // Mode::Help: a subcommand or a shell command; empty: everything
  std::string library;     // empty: the add-in built beside the tool
  std::string configFile;  // host configuration file: loaded at start when present, written by "save"
  std::string addIns;      // the simulated install's add-ins folder; empty: the build tree's
  std::string registry;    // a registry file to use instead of the simulated install's
  std::string capture;     // the session's I2C traffic saved there at its end (.vcd or .sr)
  int modules = 4;         // analyzer modules, cabled to groups W, X, ... in order
  int boardRev = 1;
  int cable = 6;  // cable code 0..7; 8 = none plugged
  uint32_t i2cClockHz = 100000;
  std::string instrument = "LogicAnalyzer";
  std::string environment = "Default";
  double timeScale = 0;  // waits of the add-in; 0 = none (the simulator needs none)
  bool quiet = false;
  bool showXml = false;  // with --quiet: the XML documents all the same
  bool json = false;
  int defaultAnswer = 2;     // 1 yes, 2 no: for questions nobody answers
  bool answerGiven = false;  // --answer: the host window answers questions without asking
};

using ParseOutcome = vxtools::CommandLineParser::Outcome;

// Run: options hold the command line. Shown: text is the help or version for standard
// output. Wrong: text is the one-line reason.
ParseOutcome ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& text);

}  // namespace vxhost
