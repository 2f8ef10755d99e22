#include "tools/vxhost/HostOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace vxhost {
namespace {

bool ParseInt(const std::string& text, long long minimum, long long maximum, long long& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= minimum && value <= maximum;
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

using Setter = std::function<bool(HostOptions&, const std::string&, std::string&)>;

struct ValueOption {
  const char* name;
  const char* what;  // for the error message
  Setter set;
};

Setter IntSetter(int HostOptions::*field, long long minimum, long long maximum) {
  return [=](HostOptions& o, const std::string& v, std::string&) {
    long long n;
    if (!ParseInt(v, minimum, maximum, n)) return false;
    o.*field = static_cast<int>(n);
    return true;
  };
}

const std::vector<ValueOption>& ValueOptions() {
  static const std::vector<ValueOption> options = {
      {"--library", "a path",
       [](HostOptions& o, const std::string& v, std::string&) {
         o.library = v;
         return !v.empty();
       }},
      {"--config", "a path",
       [](HostOptions& o, const std::string& v, std::string&) {
         o.configFile = v;
         return !v.empty();
       }},
      {"--modules", "a number from 1 to 4", IntSetter(&HostOptions::modules, 1, 4)},
      {"--board-rev", "a number from 0 to 255", IntSetter(&HostOptions::boardRev, 0, 255)},
      {"--cable", "a cable code from 0 to 7, or none",
       [](HostOptions& o, const std::string& v, std::string&) {
         if (v == "none") {
           o.cable = 8;
           return true;
         }
         long long n;
         if (!ParseInt(v, 0, 7, n)) return false;
         o.cable = static_cast<int>(n);
         return true;
       }},
      {"--i2c-clock", "a clock in Hz from 1000 to 10000000",
       [](HostOptions& o, const std::string& v, std::string&) {
         long long n;
         if (!ParseInt(v, 1000, 10000000, n)) return false;
         o.i2cClockHz = static_cast<uint32_t>(n);
         return true;
       }},
      {"--instrument", "LogicAnalyzer or MSO",
       [](HostOptions& o, const std::string& v, std::string&) {
         o.instrument = v;
         return v == "LogicAnalyzer" || v == "MSO";
       }},
      {"--environment", "a name",
       [](HostOptions& o, const std::string& v, std::string&) {
         o.environment = v;
         return true;
       }},
      {"--time-scale", "a number from 0 to 1000",
       [](HostOptions& o, const std::string& v, std::string&) { return ParseScale(v, o.timeScale); }},
      {"--answer", "yes or no",
       [](HostOptions& o, const std::string& v, std::string&) {
         if (v != "yes" && v != "no") return false;
         o.defaultAnswer = v == "yes" ? 1 : 2;
         return true;
       }},
  };
  return options;
}

const ValueOption* FindValueOption(const std::string& name) {
  for (const auto& option : ValueOptions())
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasValue = false;
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    if (arg == "--help" || arg == "-h") {
      options.mode = Mode::Help;
      return true;
    }
    if (arg == "--quiet" || arg == "-q") {
      options.quiet = true;
      continue;
    }
    if (arg == "--json") {
      options.json = true;
      continue;
    }
    if (const ValueOption* option = FindValueOption(arg)) {
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          error = arg + " needs " + option->what;
          return false;
        }
        value = args[++i];
      }
      if (!option->set(options, value, error)) {
        error = arg + " needs " + option->what + ", not '" + value + "'";
        return false;
      }
      continue;
    }
    if (arg.rfind("-", 0) == 0 && arg.size() > 1) {
      error = "unknown option '" + arg + "' (see vxhost --help)";
      return false;
    }
    positional.push_back(args[i]);
  }
  if (positional.empty()) return true;
  const std::string& mode = positional[0];
  const size_t expected = mode == "run" ? 2 : 1;
  if (mode == "demo")
    options.mode = Mode::Demo;
  else if (mode == "shell")
    options.mode = Mode::Shell;
  else if (mode == "run")
    options.mode = Mode::Run;
  else if (mode == "gui")
    options.mode = Mode::Gui;
  else if (mode == "help")
    options.mode = Mode::Help;
  else {
    error = "unknown command '" + mode + "' (demo, shell, run SCRIPT, gui or help)";
    return false;
  }
  if (positional.size() != expected) {
    error = mode == "run" && positional.size() < 2 ? "run needs a script file ('-' for standard input)"
                                                   : "unexpected argument '" + positional[expected] + "'";
    return false;
  }
  if (options.mode == Mode::Run) options.script = positional[1];
  return true;
}

std::string HostUsage() {
  return R"(vxhost: the logic analyzer host emulator. It loads the V7108 probe control add-in
(vxProbeAddInV7108.so) and drives it as the host application does, against a simulated
V7108 probe whose analyzer modules are cabled to the probe's groups W, X, Y and Z.

Usage:
  vxhost [options] demo          the guided tour: find, program and relabel the probe
  vxhost [options] shell         an interactive prompt (commands from standard input when
                                 it is not a terminal)
  vxhost [options] run SCRIPT    the shell's commands from a file ('-': standard input)
  vxhost [options] gui           init, then the add-in's settings window on the simulated
                                 probe (needs a display); the shell follows once it closes
  vxhost --help                  this text; "help" in the shell lists its commands

Options:
  --library PATH       the add-in library (default: vxProbeAddInV7108.so built beside vxhost)
  --config FILE        host configuration file: loaded at start when it exists, written by
                       the shell's "save"
  --modules N          analyzer modules 1..4, cabled to W, X, Y, Z in order (default 4)
  --board-rev N        the simulated probe's board revision (default 1)
  --cable N|none       the cable the probe senses, code 0..7 (default 6)
  --i2c-clock HZ       I2C clock for the bus time estimate (default 100000)
  --instrument TYPE    LogicAnalyzer (default) or MSO
  --environment NAME   what the host answers to GetCurrentEnvironment (default Default)
  --time-scale X       multiplies every wait of the add-in (default 0: no waiting)
  --answer yes|no      the answer to questions nobody else answers (default no)
  --quiet              show only results and errors, not the add-in's host calls
  --json               one JSON object a line, for scripts

Examples:
  vxhost demo
  vxhost --board-rev 0 --modules 2 shell
  echo 'init
query GetSerial' | vxhost --json run -
)";
}

}  // namespace vxhost
