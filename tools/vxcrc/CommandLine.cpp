#include "tools/vxcrc/CommandLine.h"

#include <string_view>

namespace vxcrc {

const char* const kUsage =
    "usage: vxcrc NAME [--hex \"12 34 ab\" | --file FILE] [--show-buffer] [--library PATH]\n"
    "       vxcrc --list | --self-test [--library PATH]\n"
    "Computes the vxProtocols export NAME over the bytes given as hex text, read raw from\n"
    "FILE, or read raw from standard input, and prints the result in hex.\n"
    "  --show-buffer   also print the frame after the call (some exports change it)\n"
    "  --list          name every export with its result\n"
    "  --self-test     check every export against its known answer\n"
    "  --library PATH  the vxProtocols.so to load (default: beside vxcrc)\n";

std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
  Options options;
  bool sourceGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string& target) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      target = argv[++i];
      return true;
    };
    const auto source = [&](InputSource kind, std::string& target) {
      if (sourceGiven) {
        error = "give the bytes once: --hex, --file or standard input";
        return false;
      }
      sourceGiven = true;
      options.source = kind;
      return value(target);
    };
    if (arg == "--hex") {
      if (!source(InputSource::Hex, options.hexText)) return std::nullopt;
    } else if (arg == "--file") {
      if (!source(InputSource::File, options.filePath)) return std::nullopt;
    } else if (arg == "--library") {
      if (!value(options.libraryPath)) return std::nullopt;
    } else if (arg == "--show-buffer") {
      options.showBuffer = true;
    } else if (arg == "--list") {
      options.action = Action::List;
    } else if (arg == "--self-test") {
      options.action = Action::SelfTest;
    } else if (arg == "--help" || arg == "-h") {
      options.action = Action::Help;
    } else if (arg.starts_with("-") && arg != "-") {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    } else if (options.exportName.empty()) {
      options.exportName = arg;
    } else {
      error = "one export name only (got " + options.exportName + " and " + std::string(arg) + ")";
      return std::nullopt;
    }
  }
  if (options.action == Action::Compute && options.exportName.empty()) {
    error = "no export name given (vxcrc --list names them)";
    return std::nullopt;
  }
  return options;
}

}  // namespace vxcrc
