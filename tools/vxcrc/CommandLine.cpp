#include "tools/vxcrc/CommandLine.h"

#include "tools/vxcrc/FrameCheck.h"

namespace vxcrc {
namespace {

constexpr char kDescription[] =
    "vxcrc: computes the vxProtocols export NAME over the bytes given as hex text, read raw\n"
    "from FILE, or read raw from standard input, and prints the result in hex.";

constexpr char kFooter[] =
    "Examples:\n"
    "  vxcrc PCIExpressLCRC32 --hex \"31 32 33\"\n"
    "  vxcrc SASCRC32 --file frame.bin --show-buffer\n"
    "  vxcrc PCIExpressECRC32 --verify --file tlp.bin\n"
    "  vxcrc --list\n"
    "  vxcrc --self-test\n";

}  // namespace

ParseOutcome ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& text) {
  vxtools::CommandLineParser parser("vxcrc", kDescription);
  CLI::App& app = parser.App();
  app.footer(kFooter);
  app.add_option("NAME", options.exportName, "the export to call (vxcrc --list names them)")->type_name("");
  auto source = [&](InputSource kind, std::string& target) {
    return [&, kind](const std::string& value) {
      options.source = kind;
      target = value;
      return true;
    };
  };
  const CLI::Option* hex = parser.AddValue(app, "--hex", "HEX", "a value",
                                           "the bytes as hex text, e.g. \"12 34 ab\" (spaces optional)",
                                           source(InputSource::Hex, options.hexText));
  const CLI::Option* file = parser.AddValue(
      app, "--file", "FILE", "a value",
      "read the bytes raw from FILE (a regular file of at most 64 MiB; standard input has the same limit)",
      source(InputSource::File, options.filePath));
  parser.AddValue(app, "--library", "PATH", "a value",
                  "the vxProtocols.so to load (default: beside vxcrc, else in the installed library folder "
                  "or the build tree)",
                  [&](const std::string& value) {
                    options.libraryPath = value;
                    return true;
                  });
  app.add_flag("--show-buffer", options.showBuffer,
               "also print the frame after the call (some exports change it)");
  bool verify = false;
  bool list = false;
  bool selfTest = false;
  app.add_flag(
      "--verify", verify,
      "check the checksum field the frame already carries (exit 0: it matches, 1: it does not); for " +
          ExportsWithFixedField());
  app.add_flag("--list", list, "name every export with its result");
  app.add_flag("--self-test", selfTest, "check every export against its known answer");

  const ParseOutcome outcome = parser.Parse(args);
  text = parser.Text();
  if (outcome != ParseOutcome::Run) return outcome;
  if (int{verify} + int{list} + int{selfTest} > 1) {
    text = "give one of --verify, --list and --self-test";
    return ParseOutcome::Wrong;
  }
  options.action = selfTest ? Action::SelfTest
                   : list   ? Action::List
                   : verify ? Action::Verify
                            : Action::Compute;
  const bool computes = options.action == Action::Compute || options.action == Action::Verify;
  if (!computes) {
    const std::string option = list ? "--list" : "--self-test";
    if (!options.exportName.empty() || hex->count() + file->count() > 0 || options.showBuffer) {
      text = option + " takes no export name, no bytes and no --show-buffer";
      return ParseOutcome::Wrong;
    }
    return ParseOutcome::Run;
  }
  if (verify && options.showBuffer) {
    text = "--verify checks a copy of the frame: it has no --show-buffer";
    return ParseOutcome::Wrong;
  }
  if (hex->count() + file->count() > 1) {
    text = "give the bytes once: --hex, --file or standard input";
    return ParseOutcome::Wrong;
  }
  if (options.exportName.empty()) {
    text = "no export name given (vxcrc --list names them)";
    return ParseOutcome::Wrong;
  }
  return ParseOutcome::Run;
}

}  // namespace vxcrc
