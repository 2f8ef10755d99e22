#include "tools/vxhost/gui/HostView.h"

#include <ctime>

#include "platform/Format.h"
#include "setup/SetupCodes.h"

namespace vxhost {
namespace {

// Multi-line texts of the add-in kept on one line of the log: each run of line breaks, with
// the blanks around it, becomes one " | ".
std::string OneLine(const std::string& text) {
  std::string out;
  bool broken = false;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      broken = true;
      continue;
    }
    if (broken && c == ' ') continue;
    if (broken) {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      if (!out.empty()) out += " | ";
      broken = false;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string GroupName(std::optional<uint8_t> group) {
  return group && *group < 4 ? std::string(1, "WXYZ"[*group]) : std::string("-");
}

std::vector<ModuleView> ModuleViews(HostSession& session) {
  const auto& groups = session.Probe().config().moduleGroups;
  std::vector<ModuleView> views;
  for (const sim::AnalyzerModule& module : session.Host().Modules()) {
    ModuleView view;
    view.handle = module.handle;
    view.name = TextToUtf8(module.name);
    const auto cabled = groups.find(module.handle);
    if (cabled != groups.end()) view.group = cabled->second;
    for (const sim::HostPod& pod : module.pods) {
      PodView podView;
      podView.name = TextToUtf8(pod.text);
      for (size_t i = 0; i < pod.labels.size(); ++i) podView.labels[i] = TextToUtf8(pod.labels[i]);
      podView.attached = pod.attached;
      view.pods.push_back(std::move(podView));
    }
    views.push_back(std::move(view));
  }
  return views;
}

ProbeView ProbeViewOf(HostSession& session) {
  ProbeView view;
  if (sim::AddInInstance* instance = session.Instance()) {
    const sim::AddInInstance::QueryOutcome serial = instance->Query(u"GetSerial");
    if (serial.Ok()) view.probeId = TextToUtf8(serial.answer);
    view.online = !view.probeId.empty() && view.probeId != "0";
  }
  ReadBenchProbe(session, view);
  return view;
}

void ReadBenchProbe(HostSession& session, ProbeView& view) {
  sim::SimProbe& probe = session.Probe();
  view.answering = probe.faults().failFrom == 0;
  view.boardRevision = probe.config().boardRev;
  const uint16_t version = probe.EepromWord(2);
  view.fpgaVersion = TextToUtf8(FormatText(u"%d.%02d", version >> 8, version & 0xFF));
  view.cable = probe.config().cable == sim::kNoCable ? "none" : std::to_string(probe.config().cable);
}

std::string SeverityName(int32_t severity) {
  switch (severity) {
    case Code(MessageSeverity::Fatal):
    case Code(MessageSeverity::Error):
      return "error";
    case Code(MessageSeverity::Warning):
      return "warning";
    case Code(MessageSeverity::Information):
      return "information";
    default:
      return "severity " + std::to_string(severity);
  }
}

std::string TimeOfDay() {
  const std::time_t now = std::time(nullptr);
  // localtime's static result is safe here: vxhost has one thread (and Windows no localtime_r).
  const std::tm* local = std::localtime(&now);
  char text[16] = "";
  if (local) std::strftime(text, sizeof text, "%H:%M:%S", local);
  return text;
}

void MessageLog::Add(const std::string& time, int32_t severity, const std::string& text) {
  lines_.push_back({time, SeverityName(severity), OneLine(text), severity});
}

std::string MessageLog::Format(const LogLine& line) {
  return line.time + " [" + line.severity + "] " + line.text;
}

std::string MessageLog::Text() const {
  std::string text;
  for (const LogLine& line : lines_) text += Format(line) + "\n";
  return text;
}

}  // namespace vxhost
