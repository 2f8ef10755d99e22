#include "tools/vxhost/UpkeepCommands.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "model/CvxTamberFpga.h"
#include "model/LaneTables.h"
#include "platform/DisplayPath.h"
#include "platform/Format.h"
#include "setup/SetupCodes.h"

namespace vxhost::commands {
namespace {

constexpr int kProbeKind = 2;
constexpr int kSelfTestMode = static_cast<int>(Code(AcqMode::SelfTest));
constexpr int kAnalysisMode = static_cast<int>(Code(AcqMode::Analysis));
constexpr int kLanes = kPhysicalLaneCount;

VxString FpgaFolderOf(const std::string& addIns) { return Utf8ToText(addIns) + u"\\Corvane\\V7108\\FPGA"; }

// "1.07" of a version text, as the pages show a version word.
std::string VersionNumber(const VxString& versionText) {
  int32_t major = 0;
  int32_t minor = 0;
  if (!ParseFpgaVersionText(versionText, major, minor)) return "";
  return TextToUtf8(FormatText(u"%d.%02d", major & 0xFF, minor & 0xFF));
}

bool Matches(const CvxTamberFpga& record, const std::string& version) {
  return version == TextToUtf8(record.VersionText()) || version == TextToUtf8(record.VersionFile()) ||
         version == VersionNumber(record.VersionText());
}

std::string Indented(const VxString& text) {
  std::string out;
  std::istringstream lines(TextToUtf8(text));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += "\n    " + line;
  }
  return out;
}

// The value of <Key Mode='N'/> in a Properties document; -1 when it is not there.
int SetupModeOf(const std::string& document, const std::string& key, size_t& valueStart, size_t& valueEnd) {
  const std::string opener = "<" + key + " Mode='";
  const size_t found = document.find(opener);
  if (found == std::string::npos) return -1;
  valueStart = found + opener.size();
  valueEnd = document.find('\'', valueStart);
  if (valueEnd == std::string::npos) return -1;
  try {
    return std::stoi(document.substr(valueStart, valueEnd - valueStart));
  } catch (...) {
    return -1;
  }
}

std::vector<CvxTamberFpga> VersionsOfTheProbe(BenchSession& session) {
  return FindFpgaVersions(FpgaFolderOf(session.AddInsFolder()), kProbeKind,
                          session.Probe().config().boardRev);
}

CommandStatus ListVersions(CommandContext& c) {
  const VxString folder = FpgaFolderOf(c.Session().AddInsFolder());
  const int boardRev = c.Session().Probe().config().boardRev;
  const std::vector<CvxTamberFpga> versions = VersionsOfTheProbe(c.Session());
  if (versions.empty()) {
    c.Out().Result("No FPGA update files found for this probe (board revision " + std::to_string(boardRev) +
                       ") in " + TextToUtf8(platform::DisplayPath(folder)),
                   {{"versions", 0}, {"folder", platform::DisplayPath(folder)}});
    return CommandStatus::Ok;
  }
  for (const CvxTamberFpga& record : versions) {
    const VxString release = ReadFpgaReleaseText(folder, record);
    c.Out().Result(VersionNumber(record.VersionText()) + "  " + TextToUtf8(record.VersionText()) + "  (" +
                       TextToUtf8(record.VersionFile()) + ", bits " + TextToUtf8(record.BitsFile()) + ")" +
                       Indented(release),
                   {{"version", VersionNumber(record.VersionText())},
                    {"versionText", record.VersionText()},
                    {"versionFile", record.VersionFile()},
                    {"bitsFile", record.BitsFile()},
                    {"releaseText", release}});
  }
  return CommandStatus::Ok;
}

CommandStatus UpdateVersion(CommandContext& c, const std::string& version) {
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  for (const CvxTamberFpga& record : VersionsOfTheProbe(c.Session())) {
    if (!Matches(record, version)) continue;
    const auto outcome = instance->ExecuteCommand(u"UpdateFpga", record.VersionFile());
    const std::string detail = "\"UpdateFpga\" \"" + TextToUtf8(record.VersionFile()) + "\"";
    const uint16_t word = c.Session().Probe().EepromWord(2);
    c.Out().Result("ExecuteCommand " + detail + " -> " + ResultText(outcome) +
                       "; probe FPGA bits version word " + TextToUtf8(FormatText(u"0x%04X", word)),
                   {{"call", "ExecuteCommand"},
                    {"detail", detail},
                    {"hr", outcome.hr},
                    {"result", outcome.result},
                    {"versionWord", static_cast<long long>(word)}});
    return outcome.Ok() ? CommandStatus::Ok : CommandStatus::Failed;
  }
  return c.Fail("no FPGA version '" + version + "' for this probe (see fpga list)");
}

// Sets one field of the setup section ("StimOutMode", "AcqMode") through the Properties
// document and SetProperties; the previous value comes back in previous.
CommandStatus SetSetupMode(CommandContext& c, const std::string& key, int value, int* previous) {
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  const auto current = instance->Query(u"GetAllSetup");
  std::string document = TextToUtf8(current.answer);
  size_t start = 0;
  size_t end = 0;
  const int old = SetupModeOf(document, key, start, end);
  if (!current.Ok() || old < 0) {
    c.Out().Error("the add-in's Properties document has no " + key);
    return CommandStatus::Failed;
  }
  if (previous) *previous = old;
  document.replace(start, end - start, std::to_string(value));
  return c.Report("SetProperties", instance->SetProperties(Utf8ToText(document)),
                  "with " + key + " " + std::to_string(value));
}

CommandStatus ReadCounters(CommandContext& c) {
  sim::AddInInstance* instance = c.NeedInstance();
  if (!instance) return CommandStatus::Error;
  const auto outcome = instance->Query(u"ReadBistCounters");
  std::string table =
      "lane  BIST Cycle  BIST Error  8B/10B Error  Disparity Error  Rx FIFO Error  error rate";
  std::istringstream lines(TextToUtf8(outcome.answer));
  for (std::string line; std::getline(lines, line);) {
    int lane = 0;
    unsigned long long cycles = 0, errors = 0, code = 0, disparity = 0, fifo = 0;
    if (std::sscanf(line.c_str(), "%d %llu %llu %llu %llu %llu", &lane, &cycles, &errors, &code, &disparity,
                    &fifo) != 6)
      continue;
    const double rate = cycles ? static_cast<double>(errors) / static_cast<double>(cycles) : 0.0;
    char row[160];
    std::snprintf(row, sizeof row, "\n%-4s  %10llu  %10llu  %12llu  %15llu  %13llu  %10.3e",
                  TextToUtf8(LaneName(lane + 1)).c_str(), cycles, errors, code, disparity, fifo, rate);
    table += row;
  }
  c.Out().Result("Query \"ReadBistCounters\" -> " + ResultText(outcome) + ":\n" + table,
                 {{"call", "Query"},
                  {"name", "ReadBistCounters"},
                  {"result", outcome.result},
                  {"answer", outcome.answer}});
  return outcome.Ok() ? CommandStatus::Ok : CommandStatus::Failed;
}

}  // namespace

CommandStatus Fpga(CommandContext& c) {
  if (c.Count() == 2 && c.Word(1) == "list") return ListVersions(c);
  if (c.Count() == 3 && c.Word(1) == "update") return UpdateVersion(c, c.Word(2));
  return c.Usage();
}

CommandStatus Stimulus(CommandContext& c) {
  if (c.Count() != 2 || c.Word(1) != "load") return c.Usage();
  // Stimulus Out enabled: applying the setup loads every group's stimulus file.
  const CommandStatus status =
      SetSetupMode(c, "StimOutMode", static_cast<int>(Code(StimOutMode::Enabled)), nullptr);
  if (status != CommandStatus::Ok) return status;
  sim::SimProbe& probe = c.Session().Probe();
  std::string loaded;
  for (int lane = 0; lane < kLanes; ++lane) {
    if (probe.StimulusMemory(lane).empty()) continue;
    loaded +=
        " " + TextToUtf8(LaneName(lane + 1)) + ":" + std::to_string(probe.StimulusMemory(lane).size() / 2);
  }
  c.Out().Result("probe stimulus memories (lane:symbols):" + (loaded.empty() ? std::string(" none") : loaded),
                 {{"stimulus", loaded}});
  return CommandStatus::Ok;
}

CommandStatus Bist(CommandContext& c) {
  if (c.Count() != 2) return c.Usage();
  BenchSession& session = c.Session();
  if (c.Word(1) == "start") {
    int previous = kAnalysisMode;
    const CommandStatus status = SetSetupMode(c, "AcqMode", kSelfTestMode, &previous);
    if (previous != kSelfTestMode) session.SetAcqModeBeforeSelfTest(previous);
    return status;
  }
  if (c.Word(1) == "stop") return SetSetupMode(c, "AcqMode", session.AcqModeBeforeSelfTest(), nullptr);
  if (c.Word(1) == "read") return ReadCounters(c);
  return c.Usage();
}

}  // namespace vxhost::commands
