/*
 * Wraps CLI11 so that each command line ends as an Outcome with a text to print. Callers first add
 * their options and subcommands, then call Parse, which runs the setters and turns CLI11's
 * exceptions and leftover words into that text. AddValue records what each option needs, and
 * ErrorText uses it for the wording.
 */
#include "tools/common/CommandLineParser.h"

#include <algorithm>

namespace vxtools {

// Extras are allowed before a caller can add subcommands, because CLI11 passes this setting on to
// a subcommand when it is created.
CommandLineParser::CommandLineParser(const std::string& program, const std::string& description)
    : app_(description, program) {
  app_.set_version_flag("--version", program + " " + VX_VERSION);
  // Unknown words are reported in this file's style, not CLI11's.
  app_.allow_extras();
}

CLI::Option* CommandLineParser::AddValue(CLI::App& app, const std::string& name, const std::string& metavar,
                                         const std::string& what, const std::string& help, Setter set) {
  // ErrorText looks this up by the name in CLI11's message; if the spelling differs, it falls back
  // to "a value".
  needs_[name] = what;
  CLI::Option* option = app.add_option_function<std::string>(
      name,
      [name, what, set](const std::string& value) {
        if (!set(value)) throw CLI::ValidationError(name + " needs " + what + ", not '" + value + "'");
      },
      help);
  option->type_name(metavar);
  option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // a later value overrides
  return option;
}

std::string CommandLineParser::ErrorText(const CLI::ParseError& error) const {
  const std::string message = error.what();
  // A value refused by a setter is a ValidationError, not a mismatch, so its finished message
  // passes through unchanged.
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    // CLI11 starts the message with the option's name: "--hex: 1 required TEXT missing".
    const std::string name = message.substr(0, message.find(':'));
    const auto needs = needs_.find(name);
    if (message.find("missing") != std::string::npos)
      return name + " needs " + (needs != needs_.end() ? needs->second : "a value");
    return name + " is given more than once";
  }
  return message;
}

std::string CommandLineParser::ExtraText(const CLI::App& app) const {
  // Subcommands used on the command line come first, so a stray word is reported from the
  // innermost one that has any.
  for (const CLI::App* sub : app.get_subcommands()) {
    if (const std::string text = ExtraText(*sub); !text.empty()) return text;
  }
  const std::vector<std::string> extras = app.remaining();
  if (extras.empty()) return {};
  const std::string& first = extras.front();
  // A lone "-" counts as an argument, not as an option.
  if (first.size() > 1 && first[0] == '-') return "unknown option '" + first + "'";
  if (&app == &app_ && !commandsHint_.empty() && app.get_subcommands().empty())
    return "unknown command '" + first + "', not one of " + commandsHint_;
  return "unexpected argument '" + first + "'";
}

// Setters have already run when leftover words are found, so stored values count only after
// Outcome::Run. The help and version exceptions derive from ParseError and must be caught before
// it.
CommandLineParser::Outcome CommandLineParser::Parse(const std::vector<std::string>& args) {
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app_.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    text_ = app_.help();
    return Outcome::Shown;
  } catch (const CLI::CallForAllHelp&) {
    text_ = app_.help("", CLI::AppFormatMode::All);
    return Outcome::Shown;
  } catch (const CLI::CallForVersion& version) {
    text_ = std::string(version.what()) + "\n";
    return Outcome::Shown;
  } catch (const CLI::ParseError& error) {
    text_ = ErrorText(error);
    return Outcome::Wrong;
  }
  text_ = ExtraText(app_);
  return text_.empty() ? Outcome::Run : Outcome::Wrong;
}

}  // namespace vxtools
