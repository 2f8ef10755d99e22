#pragma once
// The options of vxcrc.
#include <optional>
#include <string>

namespace vxcrc {

enum class Action { Compute, List, SelfTest, Help };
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

// nullopt with `error` set for a command line that makes no sense.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error);

extern const char* const kUsage;

}  // namespace vxcrc
