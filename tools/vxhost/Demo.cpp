#include "tools/vxhost/Demo.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Format.h"
#include "setup/SetupCodes.h"
#include "tools/vxhost/InstallTree.h"

namespace vxhost {
namespace {

constexpr char16_t kEventName[] = u"SEND Only";
constexpr uint32_t kLaneMode4x = Code(LaneMode::X4);
constexpr uint32_t kLaneMode12x = Code(LaneMode::X12);

// 4x puts every group in use (four groups of four lanes); 12x runs on one group of sixteen.
uint32_t PhysModeFor(uint32_t laneMode) {
  return Code(laneMode == kLaneMode4x ? PhysMode::FourGroupsOf4 : PhysMode::OneGroupOf16);
}

// Replaces the value of the attribute that follows prefix (up to its closing apostrophe).
bool ReplaceValue(VxString& text, const VxString& prefix, const VxString& value) {
  const size_t at = text.find(prefix);
  if (at == VxString::npos) return false;
  const size_t begin = at + prefix.size();
  const size_t close = text.find(u'\'', begin);
  if (close == VxString::npos) return false;
  text.replace(begin, close - begin, value);
  return true;
}

bool ReplaceText(VxString& text, const VxString& from, const VxString& to) {
  const size_t at = text.find(from);
  if (at == VxString::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

// Physical lanes feeding the logical lanes of a group: four of its own in 4x; all twelve
// on group W in 12x.
VxString MuxValueOf(uint32_t laneMode, int group) {
  VxString value;
  for (int lane = 0; lane < 16; ++lane) {
    int physical = 255;
    if (laneMode == kLaneMode12x && group == 0 && lane < 12) physical = lane;
    if (laneMode == kLaneMode4x && lane < 4) physical = group * 4 + lane;
    if (lane) value += u' ';
    value += FormatText(u"%X", physical);
  }
  return value;
}

const VxString kEventList =
    VxString(u"<PacketEventList>\r\n<PacketEvent Name='") + kEventName +
    u"'>\r\n<Protocol Name='InfiniBand Packet'/>\r\n"
    u"<Event Length='2' Data='0400' Mask='FF00'/>\r\n</PacketEvent>\r\n</PacketEventList>";
const VxString kTriggeredRecognizer = u"<Recognizer Group='0' Index='0' Event='1' Trigger='1'/>";

// What the changed setup must read back as.
std::vector<VxString> ChangedSetupLines(uint32_t laneMode) {
  std::vector<VxString> lines = {FormatText(u"<LaneMode Mode='%u'/>", laneMode),
                                 FormatText(u"<PhysMode Mode='%u'/>", PhysModeFor(laneMode))};
  for (int group = 0; group < 4; ++group) {
    lines.push_back(FormatText(u"<MuxValue Group='%d' Value='%s'/>", group, MuxValueOf(laneMode, group)));
  }
  lines.push_back(VxString(u"<PacketEvent Name='") + kEventName + u"'>");
  lines.push_back(kTriggeredRecognizer);
  return lines;
}

class Demo {
 public:
  Demo(BenchSession& session, Console& console) : session_(session), console_(console) {}

  int Run() {
    Introduce();
    const std::function<bool()> steps[] = {
        [this] { return Start(); },        [this] { return AddModules(); },
        [this] { return Identity(); },     [this] { return ReadProperties(); },
        [this] { return ChangeSetup(); },  [this] { return UpdateFpga(); },
        [this] { return LoadStimulus(); }, [this] { return FindProbe(); },
        [this] { return Save(); },         [this] { return Restore(); },
        [this] { return Finish(); },
    };
    for (const auto& step : steps) {
      if (!step()) {
        ++failures_;
        break;  // later steps build on this one
      }
    }
    session_.ShowTraffic();
    console_.Result(failures_ == 0 ? "demo: every step answered as expected" : "demo: FAILED",
                    {{"demo", failures_ == 0}});
    return failures_ == 0 ? 0 : 1;
  }

 private:
  void Heading(const std::string& title) {
    console_.Result("", {});
    ++step_;
    console_.Result("== " + std::to_string(step_) + ". " + title, {{"step", step_}, {"title", title}});
  }

  bool Check(bool ok, const std::string& what) {
    console_.Result(std::string(ok ? "   ok: " : "   FAILED: ") + what, {{"check", what}, {"ok", ok}});
    return ok;
  }

  bool CheckOutcome(const sim::AddInInstance::Outcome& outcome, const std::string& call) {
    return Check(outcome.Ok(), call + " answered result " + std::to_string(outcome.result));
  }

  void Introduce() {
    const sim::ProbeConfig& c = session_.Probe().config();
    const int modules = session_.Options().modules;
    std::string groups;
    for (int group = 0; group < modules; ++group) groups += std::string(group ? ", " : "") + "WXYZ"[group];
    const std::string cable = c.cable == sim::kNoCable ? "no cable" : "cable " + std::to_string(c.cable);
    console_.Result("vxhost demo: a simulated V7108 probe (id " + std::to_string(c.probeId) +
                        ", board revision " + std::to_string(c.boardRev) + ", " + cable + ") with " +
                        std::to_string(modules) +
                        (modules == 1 ? " analyzer module cabled to its group "
                                      : " analyzer modules cabled to its groups ") +
                        groups,
                    {{"demo", "start"},
                     {"probeId", static_cast<long long>(c.probeId)},
                     {"boardRev", c.boardRev},
                     {"cable", c.cable == sim::kNoCable ? std::string("none") : std::to_string(c.cable)},
                     {"groups", groups}});
  }

  sim::AddInInstance& Instance() { return *session_.Instance(); }

  bool Start() {
    Heading("Initialize: the add-in starts on module W, finds and programs the probe");
    std::string error;
    if (!Check(session_.NewInstance(error), "the class factory created the add-in's connection object" +
                                                (error.empty() ? "" : ": " + error)))
      return false;
    return CheckOutcome(Instance().Initialize(session_.FirstModule()), "Initialize");
  }

  bool AddModules() {
    if (session_.Options().modules < 2) return true;
    Heading("AddConnection: the host hands over the other analyzer modules");
    bool ok = true;
    for (int group = 1; group < session_.Options().modules; ++group) {
      ok = CheckOutcome(Instance().AddConnection(BenchSession::ModuleHandle(group)),
                        "AddConnection of module " + std::string(1, "WXYZ"[group])) &&
           ok;
    }
    return ok;
  }

  bool Identity() {
    Heading("The probe's identity");
    const auto serial = Instance().Query(u"GetSerial");
    const sim::ProbeConfig& c = session_.Probe().config();
    auto version = [](uint16_t word) { return TextToUtf8(FormatText(u"%d.%02d", word >> 8, word & 0xFF)); };
    console_.Result("   the probe reports: type " + std::to_string(c.probeType) + ", board revision " +
                        std::to_string(c.boardRev) + ", control FPGA " + version(c.controlFpgaRev) +
                        ", trigger FPGA " + version(c.triggerFpgaRev) + ", capture FPGA " +
                        version(c.capture0FpgaRev) + ", FPGA bits " + version(c.fpgaBitsVersion) +
                        ", protocol " + std::to_string(c.fpgaProtocol),
                    {{"probeType", c.probeType}, {"boardRev", c.boardRev}});
    console_.Result("   Query \"GetSerial\" -> " + TextToUtf8(serial.answer), {{"serial", serial.answer}});
    return CheckOutcome(serial, "Query \"GetSerial\"") &&
           Check(serial.answer == FormatText(u"%u", c.probeId), "the serial number is the probe's id");
  }

  bool ReadProperties() {
    Heading("Query \"GetAllSetup\": the setup as the host stores it");
    const auto properties = Instance().Query(u"GetAllSetup");
    console_.Document(TextToUtf8(properties.answer), {{"properties", properties.answer}});
    original_ = properties.answer;
    return CheckOutcome(properties, "Query \"GetAllSetup\"") &&
           Check(properties.answer.rfind(u"<Properties>", 0) == 0, "the document's root is Properties");
  }

  bool ChangeSetup() {
    // A board revision 0 probe offers only 12x: the demo then keeps 12x on group W.
    const uint32_t laneMode = session_.Probe().config().boardRev == 0 ? kLaneMode12x : kLaneMode4x;
    Heading(
        laneMode == kLaneMode4x
            ? "SetProperties: 4x lanes on four groups, a lane MUX, an event on recognizer W0 with Trigger Out"
            : "SetProperties: 12x lanes on group W, a lane MUX, an event on recognizer W0 with Trigger Out");
    const VxString changed = ChangedSetup(original_, laneMode);
    if (!Check(!changed.empty(), "the Properties document has the form the add-in writes")) return false;
    if (!CheckOutcome(Instance().SetProperties(changed), "SetProperties")) return false;
    const auto readBack = Instance().Query(u"GetAllSetup");
    console_.Document(TextToUtf8(readBack.answer), {{"properties", readBack.answer}});
    changed_ = readBack.answer;
    bool ok = CheckOutcome(readBack, "Query \"GetAllSetup\"");
    for (const VxString& line : ChangedSetupLines(laneMode)) {
      ok = Check(readBack.answer.find(line) != VxString::npos, "read back: " + TextToUtf8(line)) && ok;
    }
    const sim::SimProbe& probe = session_.Probe();
    console_.Result(
        "   the probe now holds lane MUX " + TextToUtf8(FormatText(u"0x%016I64X", probe.LaneMux())) +
            " and trigger word " + TextToUtf8(FormatText(u"0x%04X", probe.TriggerWord())),
        {{"laneMux", static_cast<long long>(probe.LaneMux())}, {"triggerWord", probe.TriggerWord()}});
    return ok;
  }

  bool UpdateFpga() {
    const sim::SimProbe& probe = session_.Probe();
    const std::string& addIns = session_.AddInsFolder();
    const std::vector<FpgaVersion> versions =
        FpgaVersionsFor(addIns, Code(ProbeKindCode::InfiniBand), probe.config().boardRev);
    Heading(
        "ExecuteCommand \"UpdateFpga\": the newest FPGA bits of the install written into the probe's flash");
    if (!Check(!versions.empty(),
               "the install's FPGA folder offers versions for this probe: " + FpgaFolder(addIns)))
      return false;
    const FpgaVersion& newest = versions.front();
    const size_t messages = session_.Host().Record().Messages().size();
    if (!CheckOutcome(Instance().ExecuteCommand(u"UpdateFpga", Utf8ToText(newest.descriptionFile)),
                      "ExecuteCommand \"UpdateFpga\" \"" + newest.descriptionFile + "\""))
      return false;
    const auto& all = session_.Host().Record().Messages();
    const bool succeeded =
        all.size() == messages + 1 && all.back().severity == Code(MessageSeverity::Information);
    const uint16_t word = VersionWord(newest.versionText);
    return Check(succeeded, "the add-in reported the successful download") &&
           Check(probe.EepromWord(2) == word,
                 "the probe's FPGA bits version word is " + TextToUtf8(FormatText(u"0x%04X", word))) &&
           Check(probe.FlashHoldsBits() && probe.Flash().verifyPasses > 0,
                 "the flash holds the verified bits");
  }

  bool LoadStimulus() {
    Heading("SetProperties with StimOutMode 1: the stimulus files of the install loaded into the probe");
    VxString text = changed_;
    if (!Check(ReplaceValue(text, u"<StimOutMode Mode='", u"1"), "the Properties document has StimOutMode"))
      return false;
    if (!CheckOutcome(Instance().SetProperties(text), "SetProperties")) return false;
    changed_ = Instance().Query(u"GetAllSetup").answer;
    const sim::SimProbe& probe = session_.Probe();
    if (probe.config().boardRev == 0)
      return Check(probe.StimulusMemory(0).empty(), "a board revision 0 probe loads no stimulus data");
    std::string lanes;
    bool ok = true;
    for (int lane = 0; lane < 16; ++lane) {
      const bool used = probe.config().boardRev != 0 && lane < 4 * session_.Options().modules;
      if (used) lanes += " " + std::to_string(probe.StimulusMemory(lane).size() / 2);
      ok = ok && probe.StimulusMemory(lane).empty() != used;
    }
    return Check(ok, "each lane of the groups in use holds its stimulus (symbols per lane:" + lanes + ")");
  }

  bool FindProbe() {
    Heading("ExecuteCommand \"FindProbe\" and Query \"ReadLos\"");
    bool ok = CheckOutcome(Instance().ExecuteCommand(u"FindProbe", u""), "ExecuteCommand \"FindProbe\"");
    const auto los = Instance().Query(u"ReadLos");
    console_.Result("   Query \"ReadLos\" -> " + TextToUtf8(los.answer), {{"readLos", los.answer}});
    ok = CheckOutcome(los, "Query \"ReadLos\"") && ok;
    return ok;
  }

  bool Save() {
    Heading("SaveConfiguration, and the host's configuration written to a file");
    if (!CheckOutcome(Instance().SaveConfiguration(), "SaveConfiguration")) return false;
    const VxString* stored = session_.Host().Configuration().FindString(BenchSession::kStoreKey, u"V7108A-B");
    if (!Check(stored && *stored == changed_, "the stored \"V7108A-B\" document is the current setup"))
      return false;
    // A file of the demo's own: a configuration file named with --config is the shell's.
    configFile_ = session_.ScratchFile("demo.cfg");
    std::string error;
    return Check(session_.SaveConfigurationFile(configFile_, error),
                 "written to " + configFile_ + " " + error);
  }

  bool Restore() {
    Heading("Terminate, then RestoreConfiguration in a new instance from the saved file");
    session_.EndInstance();
    session_.Host().Configuration().Clear();
    std::string error;
    if (!Check(session_.LoadConfigurationFile(configFile_, error), "read " + configFile_ + " " + error))
      return false;
    if (!Check(session_.NewInstance(error), "a new add-in instance " + error)) return false;
    if (!CheckOutcome(Instance().RestoreConfiguration(), "RestoreConfiguration")) return false;
    const auto restored = Instance().Query(u"GetAllSetup");
    return CheckOutcome(restored, "Query \"GetAllSetup\"") &&
           Check(restored.answer == changed_, "the restored Properties document equals the saved one");
  }

  bool Finish() {
    Heading("Terminate");
    session_.EndInstance();
    return Check(session_.Instance() == nullptr, "the add-in instance is gone");
  }

  BenchSession& session_;
  Console& console_;
  int step_ = 0;
  int failures_ = 0;
  VxString original_;
  VxString changed_;
  std::string configFile_;
};

}  // namespace

VxString ChangedSetup(const VxString& properties, uint32_t laneMode) {
  VxString text = properties;
  bool ok = ReplaceValue(text, u"<LaneMode Mode='", FormatText(u"%u", laneMode));
  ok = ReplaceValue(text, u"<PhysMode Mode='", FormatText(u"%u", PhysModeFor(laneMode))) && ok;
  for (int group = 0; group < 4; ++group) {
    ok =
        ReplaceValue(text, FormatText(u"<MuxValue Group='%d' Value='", group), MuxValueOf(laneMode, group)) &&
        ok;
  }
  ok = ReplaceText(text, u"<PacketEventList/>", kEventList) && ok;
  ok = ReplaceText(text, u"<Recognizer Group='0' Index='0' Event='0' Trigger='0'/>", kTriggeredRecognizer) &&
       ok;
  return ok ? text : VxString();
}

int RunDemo(BenchSession& session, Console& console) { return Demo(session, console).Run(); }

}  // namespace vxhost
