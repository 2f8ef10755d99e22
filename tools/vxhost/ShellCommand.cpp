#include "tools/vxhost/ShellCommand.h"

#include "platform/Format.h"
#include "tools/vxhost/CommandShell.h"

namespace vxhost {

std::string UsageOf(const ShellCommand& command) {
  return *command.arguments ? std::string(command.name) + " " + command.arguments : command.name;
}

const ShellCommand* FindShellCommand(std::string_view name) {
  for (const ShellCommand& command : ShellCommands()) {
    if (name == command.name || (command.alias && name == command.alias)) return &command;
  }
  return nullptr;
}

const std::string& CommandContext::Word(size_t i) const {
  static const std::string kNone;
  return i < line_.words.size() ? line_.words[i] : kNone;
}

std::string CommandContext::PathWord(size_t i) const {
  const std::string& word = Word(i);
  const std::filesystem::path& folder = shell_.ScriptFolder();
  if (word.empty() || folder.empty() || std::filesystem::path(word).is_absolute()) return word;
  return (folder / word).string();
}

CommandStatus CommandContext::Fail(std::string_view error) {
  console_.Error(error);
  return CommandStatus::Error;
}

CommandStatus CommandContext::Usage() { return Fail("usage: " + UsageOf(command_)); }

sim::AddInInstance* CommandContext::NeedInstance() {
  sim::AddInInstance* instance = session_.Instance();
  if (!instance) console_.Error("no add-in instance: use init or restore first");
  return instance;
}

bool CommandContext::Module(size_t index, int32_t& handle) {
  if (Count() <= index) {
    handle = session_.FirstModule();
    return true;
  }
  if (!session_.ParseModule(Word(index), handle)) {
    console_.Error("not a module: '" + Word(index) + "' (W, X, Y, Z or a handle number)");
    return false;
  }
  return true;
}

CommandStatus CommandContext::Report(const std::string& call, const sim::AddInInstance::Outcome& outcome,
                                     const std::string& detail) {
  console_.Result(call + (detail.empty() ? "" : " " + detail) + " -> " + ResultText(outcome),
                  {{"call", call}, {"detail", detail}, {"hr", outcome.hr}, {"result", outcome.result}});
  return outcome.Ok() ? CommandStatus::Ok : CommandStatus::Failed;
}

CommandStatus CommandContext::ReportHr(const std::string& call, HRESULT hr, const std::string& detail) {
  console_.Result(call + (detail.empty() ? "" : " " + detail) + " -> HRESULT " + HresultText(hr),
                  {{"call", call}, {"detail", detail}, {"hr", hr}});
  return SUCCEEDED(hr) ? CommandStatus::Ok : CommandStatus::Failed;
}

std::string HresultText(HRESULT hr) { return TextToUtf8(FormatText(u"0x%08X", static_cast<uint32_t>(hr))); }

std::string ResultText(const sim::AddInInstance::Outcome& outcome) {
  return "result " + std::to_string(outcome.result) +
         (SUCCEEDED(outcome.hr) ? "" : " (HRESULT " + HresultText(outcome.hr) + ")");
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

}  // namespace vxhost
