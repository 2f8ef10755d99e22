#include "tools/vxhost/CommandShell.h"

#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/Display.h"
#include "platform/Format.h"

namespace vxhost {
namespace {

struct CommandHelp {
  const char* name;
  const char* usage;
  const char* summary;
  const char* example;
};

constexpr CommandHelp kCommands[] = {
    {"init", "init [MODULE]",
     "Initialize: a new add-in instance for the module (default W) finds and programs the probe", "init W"},
    {"restore", "restore", "RestoreConfiguration: a new add-in instance from the host configuration store",
     "restore"},
    {"add", "add MODULE",
     "AddConnection: another analyzer module cabled to the probe (W, X, Y, Z or a handle)", "add X"},
    {"remove", "remove MODULE", "RemoveConnection: the module leaves the probe", "remove Z"},
    {"props", "props get | props set FILE",
     "Query \"GetAllSetup\" (the Properties document), or SetProperties from a file",
     "props set 4x-setup.xml"},
    {"cmd", "cmd NAME [ARG]", "ExecuteCommand: a named command of the add-in", "cmd SetDac 3 128"},
    {"query", "query NAME", "Query: a named query of the add-in", "query GetSerial"},
    {"save", "save [FILE]",
     "SaveConfiguration, then the host configuration store to FILE (default: --config)", "save demo.cfg"},
    {"load", "load FILE", "reads a host configuration file into the store (for restore)", "load demo.cfg"},
    {"terminate", "terminate", "Terminate and release the add-in instance", "terminate"},
    {"answer", "answer yes|no", "the answer to the add-in's next question", "answer yes"},
    {"probe", "probe unplug|replug|fault ...|cable N|trace on|off|status|regs",
     "the simulated probe: unplug or replug it; fault N (fail transfer N from now), fault from N, fault type "
     "T, "
     "fault id MODULE ID, fault protocol P, fault clear; the cable it senses (0..7 or none); tracing of its "
     "transfers; its identity and programmed state",
     "probe fault from 1"},
    {"traffic", "traffic", "counts of the probe's transfers and bytes, and the estimated bus time",
     "traffic"},
    {"show", "show [setup|mux|events|update]",
     "ShowDialog, or OpenWindow with the page's window handle: the add-in's settings window (needs "
     "a display; returns when it closes)",
     "show mux"},
    {"help", "help [COMMAND]", "this list, or one command", "help probe"},
    {"quit", "quit", "ends the shell (also: exit, end of input)", "quit"},
};

const CommandHelp* FindHelp(const std::string& name) {
  for (const auto& help : kCommands)
    if (name == help.name) return &help;
  return nullptr;
}

bool ParseNumber(const std::string& text, long long& value) {
  try {
    size_t used = 0;
    value = std::stoll(text, &used, 0);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

std::string ResultText(const sim::AddInInstance::Outcome& outcome) {
  return "result " + std::to_string(outcome.result) +
         (SUCCEEDED(outcome.hr) ? "" : " (HRESULT " + std::to_string(outcome.hr) + ")");
}

}  // namespace

bool SplitCommandLine(const std::string& line, CommandLine& command, std::string& error) {
  command = {};
  size_t i = 0;
  size_t restStart = std::string::npos;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (command.words.size() == 2 && restStart == std::string::npos) restStart = i;
    std::string word;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        error = "unterminated quote";
        return false;
      }
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
    }
    command.words.push_back(word);
  }
  if (restStart != std::string::npos) {
    command.rest = line.substr(restStart);
    while (!command.rest.empty() && (command.rest.back() == ' ' || command.rest.back() == '\t'))
      command.rest.pop_back();
    if (command.rest.size() >= 2 && command.rest.front() == '"' && command.rest.back() == '"' &&
        command.words.size() == 3) {
      command.rest = command.words[2];
    }
  }
  return true;
}

CommandShell::CommandShell(BenchSession& session, Console& console) : session_(session), console_(console) {}

std::string CommandShell::HelpText() {
  std::string text =
      "Commands (one per line; '#' starts a comment; a leading '!' expects the call to fail):\n";
  for (const auto& help : kCommands) {
    text +=
        "  " + std::string(help.usage) + "\n      " + help.summary + "\n      e.g. " + help.example + "\n";
  }
  return text;
}

std::string CommandShell::HelpFor(const std::string& command) {
  const CommandHelp* help = FindHelp(command);
  if (!help) return {};
  return std::string(help->usage) + "\n  " + help->summary + "\n  e.g. " + help->example;
}

CommandStatus CommandShell::Execute(const std::string& line) {
  CommandLine command;
  std::string error;
  if (!SplitCommandLine(line, command, error)) {
    console_.Error(error);
    return CommandStatus::Error;
  }
  if (command.words.empty() || command.words[0].rfind('#', 0) == 0) return CommandStatus::Ok;
  return Dispatch(command);
}

CommandStatus CommandShell::Dispatch(const CommandLine& command) {
  const std::vector<std::string>& w = command.words;
  const std::string& name = w[0];
  auto usage = [&](const char* which) {
    const CommandHelp* help = FindHelp(which);
    console_.Error(std::string("usage: ") + (help ? help->usage : which));
    return CommandStatus::Error;
  };
  auto needInstance = [&]() -> sim::AddInInstance* {
    sim::AddInInstance* instance = session_.Instance();
    if (!instance) console_.Error("no add-in instance: use init or restore first");
    return instance;
  };
  auto report = [&](const std::string& call, const sim::AddInInstance::Outcome& outcome,
                    const std::string& detail) {
    console_.Result(call + (detail.empty() ? "" : " " + detail) + " -> " + ResultText(outcome),
                    {{"call", call}, {"detail", detail}, {"hr", outcome.hr}, {"result", outcome.result}});
    return outcome.Ok() ? CommandStatus::Ok : CommandStatus::Failed;
  };
  auto reportHr = [&](const std::string& call, HRESULT hr, const std::string& detail) {
    console_.Result(call + (detail.empty() ? "" : " " + detail) + " -> HRESULT " + std::to_string(hr),
                    {{"call", call}, {"detail", detail}, {"hr", hr}});
    return SUCCEEDED(hr) ? CommandStatus::Ok : CommandStatus::Failed;
  };
  auto module = [&](size_t index, int32_t& handle) {
    if (w.size() <= index) {
      handle = session_.FirstModule();
      return true;
    }
    if (!session_.ParseModule(w[index], handle)) {
      console_.Error("not a module: '" + w[index] + "' (W, X, Y, Z or a handle number)");
      return false;
    }
    return true;
  };
  std::string error;

  if (name == "help") {
    if (w.size() > 1) {
      const std::string text = HelpFor(w[1]);
      if (text.empty()) {
        console_.Error("no such command: '" + w[1] + "'");
        return CommandStatus::Error;
      }
      console_.Result(text, {{"help", text}});
    } else {
      console_.Result(HelpText(), {{"help", HelpText()}});
    }
    return CommandStatus::Ok;
  }
  if (name == "quit" || name == "exit") return CommandStatus::Quit;
  if (name == "init") {
    int32_t handle = 0;
    if (w.size() > 2) return usage("init");
    if (!module(1, handle)) return CommandStatus::Error;
    if (!session_.NewInstance(error)) {
      console_.Error(error);
      return CommandStatus::Error;
    }
    return report("Initialize", session_.Instance()->Initialize(handle),
                  "module " + CallPrinter::ModuleName(handle));
  }
  if (name == "restore") {
    if (w.size() != 1) return usage("restore");
    if (!session_.NewInstance(error)) {
      console_.Error(error);
      return CommandStatus::Error;
    }
    return report("RestoreConfiguration", session_.Instance()->RestoreConfiguration(), "");
  }
  if (name == "add" || name == "remove") {
    int32_t handle = 0;
    if (w.size() != 2) return usage(name.c_str());
    if (!module(1, handle)) return CommandStatus::Error;
    sim::AddInInstance* instance = needInstance();
    if (!instance) return CommandStatus::Error;
    if (name == "add")
      return report("AddConnection", instance->AddConnection(handle),
                    "module " + CallPrinter::ModuleName(handle));
    return reportHr("RemoveConnection", instance->RemoveConnection(handle),
                    "module " + CallPrinter::ModuleName(handle));
  }
  if (name == "props") {
    if (w.size() == 2 && w[1] == "get") {
      sim::AddInInstance* instance = needInstance();
      if (!instance) return CommandStatus::Error;
      const auto outcome = instance->Query(u"GetAllSetup");
      console_.Result("Query \"GetAllSetup\" -> " + ResultText(outcome) +
                          (outcome.answerSet ? ":\n" + TextToUtf8(outcome.answer) : ""),
                      {{"call", "Query"},
                       {"name", "GetAllSetup"},
                       {"hr", outcome.hr},
                       {"result", outcome.result},
                       {"answer", outcome.answer}});
      return outcome.Ok() ? CommandStatus::Ok : CommandStatus::Failed;
    }
    if (w.size() == 3 && w[1] == "set") {
      std::string text;
      if (!ReadWholeFile(w[2], text)) {
        console_.Error("cannot read '" + w[2] + "'");
        return CommandStatus::Error;
      }
      sim::AddInInstance* instance = needInstance();
      if (!instance) return CommandStatus::Error;
      return report("SetProperties", instance->SetProperties(Utf8ToText(text)), "from " + w[2]);
    }
    return usage("props");
  }
  if (name == "cmd") {
    if (w.size() < 2) return usage("cmd");
    sim::AddInInstance* instance = needInstance();
    if (!instance) return CommandStatus::Error;
    return report("ExecuteCommand", instance->ExecuteCommand(Utf8ToText(w[1]), Utf8ToText(command.rest)),
                  "\"" + w[1] + "\" \"" + command.rest + "\"");
  }
  if (name == "query") {
    if (w.size() != 2) return usage("query");
    sim::AddInInstance* instance = needInstance();
    if (!instance) return CommandStatus::Error;
    const auto outcome = instance->Query(Utf8ToText(w[1]));
    console_.Result("Query \"" + w[1] + "\" -> " + ResultText(outcome) +
                        (outcome.answerSet ? ": " + TextToUtf8(outcome.answer) : ""),
                    {{"call", "Query"},
                     {"name", w[1]},
                     {"hr", outcome.hr},
                     {"result", outcome.result},
                     {"answerSet", outcome.answerSet},
                     {"answer", outcome.answer}});
    return outcome.Ok() ? CommandStatus::Ok : CommandStatus::Failed;
  }
  if (name == "save") {
    if (w.size() > 2) return usage("save");
    sim::AddInInstance* instance = needInstance();
    if (!instance) return CommandStatus::Error;
    const std::string path = w.size() == 2 ? w[1] : session_.Options().configFile;
    const CommandStatus status = report("SaveConfiguration", instance->SaveConfiguration(), "");
    if (!path.empty()) {
      if (!session_.SaveConfigurationFile(path, error)) {
        console_.Error(error);
        return CommandStatus::Error;
      }
      console_.Result("host configuration written to " + path, {{"saved", path}});
    }
    return status;
  }
  if (name == "load") {
    if (w.size() != 2) return usage("load");
    if (!session_.LoadConfigurationFile(w[1], error)) {
      console_.Error(error);
      return CommandStatus::Error;
    }
    console_.Result("host configuration read from " + w[1], {{"loaded", w[1]}});
    return CommandStatus::Ok;
  }
  if (name == "terminate") {
    if (w.size() != 1) return usage("terminate");
    if (!needInstance()) return CommandStatus::Error;
    session_.EndInstance();
    console_.Result("Terminate, Release -> done", {{"call", "Terminate"}});
    return CommandStatus::Ok;
  }
  if (name == "answer") {
    if (w.size() != 2 || (w[1] != "yes" && w[1] != "no")) return usage("answer");
    session_.Host().ScriptAnswers({w[1] == "yes" ? 1 : 2});
    return CommandStatus::Ok;
  }
  if (name == "show") {
    struct Page {
      const char* word;
      const char16_t* window;
    };
    static constexpr Page kPages[] = {
        {"setup", u"Setup"}, {"mux", u"MUX"}, {"events", u"Events"}, {"update", u"Update FPGA"}};
    if (w.size() > 2) return usage("show");
    const Page* page = nullptr;
    for (const Page& candidate : kPages)
      if (w.size() == 2 && w[1] == candidate.word) page = &candidate;
    if (w.size() == 2 && page == nullptr) return usage("show");
    sim::AddInInstance* instance = needInstance();
    if (!instance) return CommandStatus::Error;
    if (!platform::DisplayAvailable()) {
      console_.Error("no display for the settings window: DISPLAY and WAYLAND_DISPLAY are not set");
      return CommandStatus::Error;
    }
    if (page == nullptr) return reportHr("ShowDialog", instance->ShowDialog(0), "");
    const int32_t handle = instance->WindowHandle(page->window);
    if (handle == 0) {
      console_.Error("the add-in registered no window \"" + TextToUtf8(page->window) + "\"");
      return CommandStatus::Error;
    }
    return reportHr("OpenWindow", instance->OpenWindow(handle), "handle " + std::to_string(handle));
  }
  if (name == "traffic") {
    session_.ShowTraffic();
    return CommandStatus::Ok;
  }
  if (name == "probe") {
    sim::SimProbe& probe = session_.Probe();
    long long a = 0, b = 0;
    const std::string sub = w.size() > 1 ? w[1] : "";
    const std::string arg = w.size() > 2 ? w[2] : "";
    auto done = [&](const std::string& text) {
      console_.Result("probe: " + text, {{"probe", text}});
      return CommandStatus::Ok;
    };
    if (sub == "unplug" && w.size() == 2) {
      probe.Unplug();
      return done("unplugged");
    }
    if (sub == "replug" && w.size() == 2) {
      probe.Replug();
      return done("plugged in again");
    }
    if (sub == "cable" && w.size() == 3) {
      if (arg == "none") {
        probe.config().cable = sim::kNoCable;
        return done("no cable");
      }
      if (!ParseNumber(arg, a) || a < 0 || a > 7) return usage("probe");
      probe.config().cable = static_cast<uint8_t>(a);
      return done("senses cable " + arg);
    }
    if (sub == "trace" && w.size() == 3 && (arg == "on" || arg == "off")) {
      session_.Host().Record().SetRecordI2cTransfers(arg == "on");
      session_.Printer().SetTraceI2c(arg == "on");
      return done("trace " + arg);
    }
    if (sub == "status" && w.size() == 2) {
      const sim::ProbeConfig& c = probe.config();
      return done("type " + std::to_string(c.probeType) + ", board revision " + std::to_string(c.boardRev) +
                  ", probe id " + std::to_string(probe.ProbeId()) + ", loaded image " +
                  std::to_string(probe.LoadedImage()) + ", lane MUX " +
                  TextToUtf8(FormatText(u"0x%016I64X", probe.LaneMux())) + ", trigger word " +
                  TextToUtf8(FormatText(u"0x%04X", probe.TriggerWord())));
    }
    if (sub == "regs" && w.size() == 2) {
      std::string text = "registers written (last data, first byte first):";
      for (int reg = 0; reg < 256; ++reg) {
        const std::vector<uint8_t> bytes = probe.StoredBytes(static_cast<uint8_t>(reg));
        if (bytes.empty()) continue;
        text += "\n  " + std::to_string(reg) + ":";
        constexpr size_t kShown = 8;
        for (size_t i = 0; i < bytes.size() && i < kShown; ++i)
          text += TextToUtf8(FormatText(u" %02X", bytes[i]));
        if (bytes.size() > kShown) text += " ... (" + std::to_string(bytes.size()) + " bytes)";
      }
      return done(text);
    }
    if (sub == "fault" && w.size() >= 3) {
      if (arg == "clear" && w.size() == 3) {
        probe.ClearFaults();
        return done("faults cleared");
      }
      if (arg == "from" && w.size() == 4 && ParseNumber(w[3], a) && a >= 1) {
        probe.FailFromNthTransfer(static_cast<uint64_t>(a));
        return done("transfer " + w[3] + " from now on and all after it fail");
      }
      if (arg == "type" && w.size() == 4 && ParseNumber(w[3], a) && a >= 0 && a <= 255) {
        probe.faults().probeType = static_cast<uint8_t>(a);
        return done("reports probe type " + w[3]);
      }
      if (arg == "protocol" && w.size() == 4 && ParseNumber(w[3], a) && a >= 0 && a <= 255) {
        probe.faults().fpgaProtocol = static_cast<uint8_t>(a);
        return done("holds FPGA bits of protocol " + w[3]);
      }
      int32_t handle = 0;
      if (arg == "id" && w.size() == 5 && session_.ParseModule(w[3], handle) && ParseNumber(w[4], b) &&
          b >= 0 && b <= 0xFFFFFFFFll) {
        probe.faults().moduleProbeIds[handle] = static_cast<uint32_t>(b);
        return done("answers probe id " + w[4] + " on module " + w[3]);
      }
      if (w.size() == 3 && ParseNumber(arg, a) && a >= 1) {
        probe.FailNthTransfer(static_cast<uint64_t>(a));
        return done("transfer " + arg + " from now fails");
      }
    }
    return usage("probe");
  }
  console_.Error("unknown command '" + name + "' (type help)");
  return CommandStatus::Error;
}

int CommandShell::RunScript(std::istream& in, const std::string& name) {
  std::string line;
  int lineNumber = 0;
  bool failed = false;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bool expectFailure = false;
    size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line[start] == '!') {
      expectFailure = true;
      line = line.substr(start + 1);
    }
    if (!console_.Json() && !console_.Quiet() && line.find_first_not_of(" \t") != std::string::npos &&
        line[line.find_first_not_of(" \t")] != '#') {
      console_.Result("> " + line, {});
    }
    const CommandStatus status = Execute(line);
    if (status == CommandStatus::Quit) break;
    if (status == CommandStatus::Error) {
      console_.Error(name + ":" + std::to_string(lineNumber) +
                     ": the command above is wrong; script stopped");
      return 2;
    }
    if ((status == CommandStatus::Failed) != expectFailure) {
      failed = true;
      console_.Error(name + ":" + std::to_string(lineNumber) + ": " +
                     (expectFailure ? "expected the call to fail, but it succeeded" : "the call failed"));
    }
  }
  return failed ? 1 : 0;
}

int CommandShell::RunInteractive() {
  console_.Result("vxhost shell: type help for the commands, quit to leave.", {});
  while (true) {
    char* raw = ::readline("vxhost> ");
    if (!raw) break;
    const std::string line(raw);
    std::free(raw);
    if (line.find_first_not_of(" \t") != std::string::npos) ::add_history(line.c_str());
    if (Execute(line) == CommandStatus::Quit) break;
  }
  return 0;
}

}  // namespace vxhost
