#pragma once
// The options of vxcrc.
#include <string>
#include <vector>

#include "tools/common/CommandLineParser.h"

namespace vxcrc {

enum class Action { Compute, Verify, List, SelfTest };
enum class InputSource { StandardInput, Hex, File };

struct Options {
  Action action = Action::Compute;
  std::string exportName;
  InputSource source = InputSource::StandardInput;
  std::string hexText;
  std::string filePath;
  bool showBuffer = false;
  std::string libraryPath;  // empty: the default beside the program
};

using ParseOutcome = vxtools::CommandLineParser::Outcome;

// Run: options hold the command line. Shown: text is the help or version for standard
// output. Wrong: text is the one-line reason.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& text);

}  // namespace vxcrc
