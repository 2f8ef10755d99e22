#include "tools/vxhost/HostOptions.h"

#include <cmath>
#include <cstdint>

#include "platform/TextNumbers.h"
#include "sim/capture/CaptureFile.h"
#include "tools/vxhost/CommandShell.h"

namespace vxhost {
namespace {

constexpr char kDescription[] =
    "vxhost: the logic analyzer host emulator. It loads the V7108 probe control add-in\n"
    "(vxProbeAddInV7108.so) and drives it as the host application does, against a simulated\n"
    "V7108 probe whose analyzer modules are cabled to the probe's groups W, X, Y and Z.\n"
    "Without a subcommand it runs the shell.";

constexpr char kExamples[] =
    "Examples:\n"
    "  vxhost demo\n"
    "  vxhost --board-rev 0 --modules 2 shell\n"
    "  vxhost run examples/session.vx\n"
    "  printf 'init\\nquery GetSerial\\n' | vxhost --json run -\n"
    "  vxhost help props\n";

bool ParseInt(const std::string& text, int64_t minimum, int64_t maximum, int64_t& value) {
  return ReadWholeDecimal(text, value) && value >= minimum && value <= maximum;
}

bool ParseScale(const std::string& text, double& value) {
  size_t used = 0;
  try {
    value = std::stod(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size() && std::isfinite(value) && value >= 0 && value <= 1000;
}

vxtools::CommandLineParser::Setter IntSetter(int& field, int64_t minimum, int64_t maximum) {
  return [&field, minimum, maximum](const std::string& v) {
    int64_t n = 0;
    if (!ParseInt(v, minimum, maximum, n)) return false;
    field = static_cast<int>(n);
    return true;
  };
}

void AddOptions(vxtools::CommandLineParser& parser, HostOptions& o) {
  CLI::App& app = parser.App();
  parser.AddValue(app, "--library", "PATH", "a path",
                  "the add-in library (default: vxProbeAddInV7108.so beside vxhost, else in the installed "
                  "plug-in folder or the build tree)",
                  [&o](const std::string& v) {
                    o.library = v;
                    return !v.empty();
                  });
  parser.AddValue(
      app, "--config", "FILE", "a path",
      "host configuration file: loaded at start when it exists, written by the shell's \"save\" (the "
      "demo saves and restores with a file of its own and leaves this one alone)",
      [&o](const std::string& v) {
        o.configFile = v;
        return !v.empty();
      });
  parser.AddValue(app, "--addins", "DIR", "a folder",
                  "the add-ins folder of the simulated install (default: the installed add-ins tree, "
                  "else the build tree's addins/, with the shipped FPGA and stimulus files)",
                  [&o](const std::string& v) {
                    o.addIns = v;
                    return !v.empty();
                  });
  parser.AddValue(app, "--registry", "FILE", "a path",
                  "a registry file for the add-in instead of the one vxhost writes for its simulated "
                  "install",
                  [&o](const std::string& v) {
                    o.registry = v;
                    return !v.empty();
                  });
  parser.AddValue(app, "--modules", "N", "a number from 1 to 4",
                  "analyzer modules 1..4, cabled to W, X, Y, Z in order (default 4)",
                  IntSetter(o.modules, 1, 4));
  parser.AddValue(app, "--board-rev", "N", "a number from 0 to 255",
                  "the simulated probe's board revision (default 1)", IntSetter(o.boardRev, 0, 255));
  parser.AddValue(app, "--cable", "N|none", "a cable code from 0 to 7, or none",
                  "the cable the probe senses, code 0..7 (default 6)", [&o](const std::string& v) {
                    if (v == "none") {
                      o.cable = 8;
                      return true;
                    }
                    return IntSetter(o.cable, 0, 7)(v);
                  });
  parser.AddValue(app, "--i2c-clock", "HZ", "a clock in Hz from 1000 to 10000000",
                  "I2C clock of the bus time estimate and of captures (default 100000)",
                  [&o](const std::string& v) {
                    int64_t n = 0;
                    if (!ParseInt(v, 1000, 10000000, n)) return false;
                    o.i2cClockHz = static_cast<uint32_t>(n);
                    return true;
                  });
  parser.AddValue(app, "--capture", "FILE", "a file name ending in .vcd or .sr",
                  "when the session ends (demo, run, shell), the probe's whole I2C traffic saved as a "
                  "logic capture of SCL and SDA: a Value Change Dump (.vcd) or a sigrok session (.sr), which "
                  "the V7108 protocol decoder reads as the probe's operations (sigrok-cli -P i2c,v7108)",
                  [&o](const std::string& v) {
                    o.capture = v;
                    return sim::CaptureFormatOf(v).has_value();
                  });
  parser.AddValue(app, "--instrument", "TYPE", "LogicAnalyzer or MSO", "LogicAnalyzer (default) or MSO",
                  [&o](const std::string& v) {
                    o.instrument = v;
                    return v == "LogicAnalyzer" || v == "MSO";
                  });
  parser.AddValue(app, "--environment", "NAME", "a name",
                  "what the host answers to GetCurrentEnvironment (default Default)",
                  [&o](const std::string& v) {
                    o.environment = v;
                    return true;
                  });
  parser.AddValue(app, "--time-scale", "X", "a number from 0 to 1000",
                  "multiplies every wait of the add-in (default 0: no waiting)",
                  [&o](const std::string& v) { return ParseScale(v, o.timeScale); });
  parser.AddValue(
      app, "--answer", "yes|no", "yes or no",
      "the answer to questions nobody else answers (default no); in gui, questions are then not asked",
      [&o](const std::string& v) {
        if (v != "yes" && v != "no") return false;
        o.defaultAnswer = v == "yes" ? 1 : 2;
        o.answerGiven = true;
        return true;
      });
  app.add_flag("-q,--quiet", o.quiet,
               "show only results and errors, not the add-in's host calls nor XML documents");
  app.add_flag("--show-xml", o.showXml, "with --quiet: show the XML documents all the same");
  app.add_flag("--json", o.json, "one JSON object a line, for scripts");
}

void AddSubcommands(vxtools::CommandLineParser& parser, HostOptions& o) {
  CLI::App& app = parser.App();
  app.require_subcommand(0, 1);
  struct Sub {
    const char* name;
    Mode mode;
    const char* help;
  };
  static constexpr Sub kSubs[] = {
      {"demo", Mode::Demo, "the guided tour: find, program and relabel the probe"},
      {"shell", Mode::Shell,
       "an interactive prompt (commands from standard input when it is not a terminal)"},
      {"run", Mode::Run,
       "the shell's commands from a file ('-': standard input); the file paths in a script file are read "
       "relative to the script's own folder"},
      {"gui", Mode::Gui,
       "the host's desktop window: the add-in on the simulated probe, its modules, pods, messages and "
       "windows (needs a display)"},
      {"help", Mode::Help,
       "this text, with the shell's commands; help COMMAND: one subcommand or shell command"},
  };
  for (const Sub& sub : kSubs) {
    CLI::App* command = app.add_subcommand(sub.name, sub.help);
    command->fallthrough();  // the options above may follow the subcommand
    command->allow_extras();
    command->callback([&o, mode = sub.mode] { o.mode = mode; });
    if (sub.mode == Mode::Run)
      command->add_option("SCRIPT", o.script, "the script ('-': standard input)")->type_name("");
    if (sub.mode == Mode::Help)
      command->add_option("COMMAND", o.helpTopic, "a subcommand or a shell command")->type_name("");
    command->footer(
        "The options of vxhost --help go before or after the subcommand.\n"
        "The shell's commands: vxhost help, or help at the prompt.");
  }
}

// "vxhost help [COMMAND]": everything, one subcommand as its --help shows it, or one of the
// shell's commands as the shell's help shows it.
ParseOutcome HelpOn(CLI::App& app, const std::string& topic, std::string& text) {
  if (topic.empty()) {
    text = app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
    return ParseOutcome::Shown;
  }
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    if (sub->get_name() == topic) {
      text = sub->help(app.get_name());
      return ParseOutcome::Shown;
    }
  }
  text = CommandShell::HelpFor(topic);
  if (text.empty()) {
    text = "no such subcommand or shell command: '" + topic + "'";
    return ParseOutcome::Wrong;
  }
  text += "\n";
  return ParseOutcome::Shown;
}

}  // namespace

ParseOutcome ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& text) {
  vxtools::CommandLineParser parser("vxhost", kDescription);
  parser.SetCommandsHint("demo, shell, run, gui, help");
  AddOptions(parser, options);
  AddSubcommands(parser, options);
  parser.App().footer(CommandShell::HelpText() + "\n" + kExamples);
  ParseOutcome outcome = parser.Parse(args);
  text = parser.Text();
  if (outcome == ParseOutcome::Run && options.mode == Mode::Help)
    return HelpOn(parser.App(), options.helpTopic, text);
  if (outcome == ParseOutcome::Run && options.mode == Mode::Run && options.script.empty()) {
    text = "run needs a script file ('-' for standard input)";
    outcome = ParseOutcome::Wrong;
  }
  return outcome;
}

}  // namespace vxhost
