#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/InputFile.h"
#include "tools/vxhost/BenchSession.h"
#include "tools/vxhost/CommandShell.h"
#include "tools/vxhost/Demo.h"
#include "tools/vxhost/HostOptions.h"
#include "tools/vxhost/gui/HostApplication.h"

namespace {

int RunMode(const vxhost::HostOptions& options, vxhost::BenchSession& session, vxhost::Console& console,
            std::istringstream& scriptFile) {
  using namespace vxhost;
  CommandShell shell(session, console);
  switch (options.mode) {
    case Mode::Demo:
      // Said once, before any step: the demo's update and stimulus steps need the install.
      if (!std::filesystem::is_directory(session.AddInsFolder())) {
        console.Error("the add-ins folder '" + session.AddInsFolder() + "' does not exist");
        return 2;
      }
      return RunDemo(session, console);
    case Mode::Run:
      return options.script == "-" ? shell.RunScript(std::cin, "stdin")
                                   : shell.RunScript(scriptFile, options.script,
                                                     std::filesystem::path(options.script).parent_path());
    case Mode::Gui:
      return RunHostWindow(session, !options.answerGiven);
    case Mode::Shell:
      return ::isatty(STDIN_FILENO) ? shell.RunInteractive() : shell.RunScript(std::cin, "stdin");
    case Mode::Help:
      break;
  }
  return 0;
}

int Run(int argc, char** argv) {
  using namespace vxhost;
  HostOptions options;
  std::string text;
  const std::vector<std::string> args(argv + 1, argv + argc);
  switch (ParseHostOptions(args, options, text)) {
    case ParseOutcome::Wrong: {
      // The line is wrong, so --json may not have been read: look for it.
      const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
      Console(json, false).Error(text + " (vxhost --help shows the usage)");
      return 2;
    }
    case ParseOutcome::Shown:
      std::cout << text;
      return 0;
    case ParseOutcome::Run:
      break;
  }
  Console console(options.json, options.quiet, options.showXml);
  std::istringstream scriptFile;
  if (options.mode == Mode::Run && options.script != "-") {
    std::string text, error;
    if (!vxtools::ReadInputFile(options.script, {kMaxScriptBytes}, text, error)) {
      console.Error(error);
      return 2;
    }
    scriptFile.str(std::move(text));
  }
  // The host window's application object comes first: the add-in then uses it.
  std::shared_ptr<void> application;
  if (options.mode == Mode::Gui) {
    std::string error;
    application = MakeHostApplication(error);
    if (!application) {
      console.Error(error);
      return 2;
    }
  }
  BenchSession session(options, console);
  std::string error;
  if (!session.Open(error)) {
    console.Error(error);
    return 2;
  }
  const int code = RunMode(options, session, console, scriptFile);
  if (options.capture.empty()) return code;
  if (!session.SaveCapture(options.capture, error)) {
    console.Error(error);
    return 2;
  }
  console.Result("probe I2C traffic saved as a capture: " + options.capture, {{"capture", options.capture}});
  return code;
}

}  // namespace

// Nothing the bench throws ends the program with an abort: one line and exit code 2.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& exception) {
    std::cerr << "vxhost: internal error: " << exception.what() << "\n";
  } catch (...) {
    std::cerr << "vxhost: internal error\n";
  }
  return 2;
}
