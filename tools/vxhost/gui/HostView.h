#pragma once
// What the host window shows, read from the emulated host and the simulated probe: the
// analyzer modules with their pods and labels, the probe's state and the message log. Plain
// data, so the host's side is tested apart from the widgets.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/vxhost/gui/HostSession.h"

namespace vxhost {

struct PodView {
  std::string name;                   // the PodRecord text ("Pod 1")
  std::array<std::string, 4> labels;  // the add-in's last SetPodLabels texts
  bool attached = false;
};

struct ModuleView {
  int32_t handle = 0;
  std::string name;              // "Analyzer W"
  std::optional<uint8_t> group;  // the probe group its cable goes to; nullopt: none
  std::vector<PodView> pods;
};

std::vector<ModuleView> ModuleViews(HostSession& session);
// "W".."Z", or "-" for no group.
std::string GroupName(std::optional<uint8_t> group);

struct ProbeView {
  bool online = false;      // the add-in has found the probe ("GetSerial" is not "0")
  std::string probeId;      // as the add-in answers "GetSerial"; empty without an instance
  bool answering = true;    // the bench: the simulated probe answers its transfers
  int boardRevision = 0;    // the bench probe's register 2
  std::string fpgaVersion;  // EEPROM word 2 as major.minor
  std::string cable;        // the sensed cable code, or "none"
};

// Asks the add-in for "GetSerial" (a call into the add-in: not from inside one of its calls).
ProbeView ProbeViewOf(HostSession& session);
// The bench probe's part of the view (answering, board revision, FPGA bits, cable), read
// without the add-in: also while the add-in is in the middle of a call.
void ReadBenchProbe(HostSession& session, ProbeView& view);

struct LogLine {
  std::string time;      // "HH:MM:SS"
  std::string severity;  // "error", "warning", "information"
  std::string text;      // the message on one line
  int32_t level = 3;     // the ShowMessage severity: 0 and 1 errors, 2 warnings, 3 information
};

class MessageLog {
 public:
  void Add(const std::string& time, int32_t severity, const std::string& text);
  const std::vector<LogLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  // Every line as "time [severity] text", one a line: what the log pane shows and copies.
  std::string Text() const;
  static std::string Format(const LogLine& line);

 private:
  std::vector<LogLine> lines_;
};

std::string SeverityName(int32_t severity);
// The host's local time of day, "HH:MM:SS".
std::string TimeOfDay();

}  // namespace vxhost
