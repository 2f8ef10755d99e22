#include "tools/vxhost/ProbeCommands.h"

#include <optional>
#include <vector>

#include "platform/Format.h"

namespace vxhost::commands {
namespace {

// "probe SUB ..." and "probe fault KIND ...": the word that picks the action, the number of
// words the whole line has, and the action (false: the line's values are wrong).
struct ProbeAction {
  const char* word;
  size_t words;
  bool (*run)(CommandContext& c);
};

CommandStatus Done(CommandContext& c, const std::string& text) {
  c.Out().Result("probe: " + text, {{"probe", text}});
  return CommandStatus::Ok;
}

bool ByteValue(const std::string& text, std::optional<uint8_t>& value) {
  long long n = 0;
  if (!ParseNumber(text, n) || n < 0 || n > 255) return false;
  value = static_cast<uint8_t>(n);
  return true;
}

bool TransferIndex(const std::string& text, uint64_t& index) {
  long long n = 0;
  if (!ParseNumber(text, n) || n < 1) return false;
  index = static_cast<uint64_t>(n);
  return true;
}

bool Unplug(CommandContext& c) {
  c.Session().Probe().Unplug();
  Done(c, "unplugged");
  return true;
}

bool Replug(CommandContext& c) {
  c.Session().Probe().Replug();
  Done(c, "plugged in again");
  return true;
}

bool Cable(CommandContext& c) {
  const std::string& arg = c.Word(2);
  sim::ProbeConfig& config = c.Session().Probe().config();
  if (arg == "none") {
    config.cable = sim::kNoCable;
    Done(c, "no cable");
    return true;
  }
  long long code = 0;
  if (!ParseNumber(arg, code) || code < 0 || code > 7) return false;
  config.cable = static_cast<uint8_t>(code);
  Done(c, "senses cable " + arg);
  return true;
}

bool Trace(CommandContext& c) {
  const std::string& arg = c.Word(2);
  if (arg != "on" && arg != "off") return false;
  c.Session().Host().Record().SetRecordI2cTransfers(arg == "on");
  c.Session().Printer().SetTraceI2c(arg == "on");
  Done(c, "trace " + arg);
  return true;
}

bool Status(CommandContext& c) {
  const sim::SimProbe& probe = c.Session().Probe();
  const sim::ProbeConfig& config = probe.config();
  Done(c, "type " + std::to_string(config.probeType) + ", board revision " + std::to_string(config.boardRev) +
              ", probe id " + std::to_string(probe.ProbeId()) + ", loaded image " +
              std::to_string(probe.LoadedImage()) + ", lane MUX " +
              TextToUtf8(FormatText(u"0x%016I64X", probe.LaneMux())) + ", trigger word " +
              TextToUtf8(FormatText(u"0x%04X", probe.TriggerWord())));
  return true;
}

bool Regs(CommandContext& c) {
  const sim::SimProbe& probe = c.Session().Probe();
  std::string text = "registers written (last data, first byte first):";
  constexpr size_t kShown = 8;  // bytes of a block shown before it is cut short
  for (int reg = 0; reg < 256; ++reg) {
    const std::vector<uint8_t> bytes = probe.StoredBytes(static_cast<uint8_t>(reg));
    if (bytes.empty()) continue;
    text += "\n  " + std::to_string(reg) + ":";
    for (size_t i = 0; i < bytes.size() && i < kShown; ++i)
      text += TextToUtf8(FormatText(u" %02X", bytes[i]));
    if (bytes.size() > kShown) text += " ... (" + std::to_string(bytes.size()) + " bytes)";
  }
  Done(c, text);
  return true;
}

bool FaultClear(CommandContext& c) {
  c.Session().Probe().ClearFaults();
  Done(c, "faults cleared");
  return true;
}

bool FaultFrom(CommandContext& c) {
  uint64_t index = 0;
  if (!TransferIndex(c.Word(3), index)) return false;
  c.Session().Probe().FailFromNthTransfer(index);
  Done(c, "transfer " + c.Word(3) + " from now on and all after it fail");
  return true;
}

bool FaultType(CommandContext& c) {
  if (!ByteValue(c.Word(3), c.Session().Probe().faults().probeType)) return false;
  Done(c, "reports probe type " + c.Word(3));
  return true;
}

bool FaultProtocol(CommandContext& c) {
  if (!ByteValue(c.Word(3), c.Session().Probe().faults().fpgaProtocol)) return false;
  Done(c, "holds FPGA bits of protocol " + c.Word(3));
  return true;
}

bool FaultId(CommandContext& c) {
  int32_t handle = 0;
  long long id = 0;
  if (!c.Session().ParseModule(c.Word(3), handle) || !ParseNumber(c.Word(4), id) || id < 0 ||
      id > 0xFFFFFFFFll)
    return false;
  c.Session().Probe().faults().moduleProbeIds[handle] = static_cast<uint32_t>(id);
  Done(c, "answers probe id " + c.Word(4) + " on module " + c.Word(3));
  return true;
}

bool FaultNth(CommandContext& c) {
  uint64_t index = 0;
  if (!TransferIndex(c.Word(2), index)) return false;
  c.Session().Probe().FailNthTransfer(index);
  Done(c, "transfer " + c.Word(2) + " from now fails");
  return true;
}

constexpr ProbeAction kFaults[] = {
    {"clear", 3, FaultClear},       {"from", 4, FaultFrom}, {"type", 4, FaultType},
    {"protocol", 4, FaultProtocol}, {"id", 5, FaultId},
};

bool Fault(CommandContext& c) {
  for (const ProbeAction& action : kFaults) {
    if (c.Word(2) == action.word) return c.Count() == action.words && action.run(c);
  }
  return c.Count() == 3 && FaultNth(c);
}

constexpr ProbeAction kActions[] = {
    {"unplug", 2, Unplug}, {"replug", 2, Replug}, {"cable", 3, Cable}, {"trace", 3, Trace},
    {"status", 2, Status}, {"regs", 2, Regs},     {"fault", 0, Fault},
};

// "probe capture save FILE": the transfer log so far as a logic capture.
CommandStatus SaveCapture(CommandContext& c) {
  if (c.Count() != 4 || c.Word(2) != "save") return c.Usage();
  std::string error;
  if (!c.Session().SaveCapture(c.Word(3), error)) return c.Fail(error);
  const sim::TransferLog& log = c.Session().Probe().log();
  return Done(c, "capture of " + std::to_string(log.Entries().size()) + " transfers at " +
                     std::to_string(log.ClockHz()) + " Hz saved to " + c.Word(3));
}

}  // namespace

CommandStatus Probe(CommandContext& c) {
  if (c.Word(1) == "capture") return SaveCapture(c);
  for (const ProbeAction& action : kActions) {
    if (c.Word(1) != action.word) continue;
    if (action.words != 0 && c.Count() != action.words) break;
    if (action.run(c)) return CommandStatus::Ok;
    break;
  }
  return c.Usage();
}

CommandStatus Traffic(CommandContext& c) {
  c.Session().ShowTraffic();
  return CommandStatus::Ok;
}

}  // namespace vxhost::commands
