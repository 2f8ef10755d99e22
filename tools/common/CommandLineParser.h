#pragma once
// The tools' command lines on CLI11, with one style for every error: "--modules needs a
// number from 1 to 4, not '5'", "--hex needs a value", "unknown option '--hexx'",
// "unexpected argument 'x'". --help (of the program or of a subcommand) and --version
// come from CLI11.
#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vxtools {

class CommandLineParser {
 public:
  // Checks and stores one value; false when the value is not acceptable.
  using Setter = std::function<bool(const std::string&)>;

  CommandLineParser(const std::string& program, const std::string& description);

  CLI::App& App() { return app_; }
  // For a program with subcommands: a first word that is none of them reads "unknown
  // command 'X' (hint)".
  void SetCommandsHint(const std::string& hint) { commandsHint_ = hint; }

  // An option with one value. what says in a few words what the option needs ("a number
  // from 1 to 4"); metavar names the value in the help ("N").
  CLI::Option* AddValue(CLI::App& app, const std::string& name, const std::string& metavar,
                        const std::string& what, const std::string& help, Setter set);

  enum class Outcome {
    Run,    // the command line is good
    Shown,  // help or the version: text() is for standard output, exit code 0
    Wrong,  // text() is the one-line error, exit code 2
  };
  // args without the program's name.
  Outcome Parse(const std::vector<std::string>& args);
  const std::string& Text() const { return text_; }

 private:
  std::string ErrorText(const CLI::ParseError& error) const;
  std::string ExtraText(const CLI::App& app) const;

  CLI::App app_;
  std::map<std::string, std::string> needs_;  // option name -> what it needs
  std::string commandsHint_;
  std::string text_;
};

}  // namespace vxtools
