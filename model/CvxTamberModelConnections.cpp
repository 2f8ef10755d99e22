// How the model learns its connections, identifies the probe behind each module, and
// switches between online and offline.
#include <vector>

#include "model/CvxTamberModel.h"
#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "platform/Format.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

constexpr const char16_t* kWrongProbeType =
    u"The probe type read from the attached probe does not match\r\n"
    u"the expected probe type for this probe control addin.";
constexpr const char16_t* kOtherProbeId =
    u"Probe ID differs from probe IDs found on other\r\n"
    u"analyzers connected to this control addin.  Each\r\n"
    u"control addin can only control a single probe.";
constexpr const char16_t* kOtherProtocol =
    u"The probe is not currently programmed with FPGA bits for the\r\n"
    u"protocol represented by this probe control addin.\r\n\n"
    u"To reprogram the probe  with FPGA bits for this protocol, go to\r\n"
    u"the \"Update FPGA\" tab on the probe control addin.\r\n";
constexpr const char16_t* kCommunicationError =
    u"Analyzer Module to Probe Communication Error.\r\n\n"
    u"Check that probe power is on and that it is\r\n"
    u"properly connected to the analyzer.";
constexpr const char16_t* kOfflineIntro =
    u"Switching analysis probe to OFFLINE mode due to the following error:\r\n\n";
constexpr const char16_t* kAddConnectionIntro = u"Unable to add connection due to the following error:\r\n\n";
constexpr const char16_t* kTooManyConnections =
    u"Unable to add connection.  Probe cannot be\r\nconncted to more than %d analyzers.";

}  // namespace

bool CvxTamberModel::Identify(int32_t module, bool apply) {
  PendingError_.clear();
  if (!bus_->ChipSelect(module)) return false;
  uint8_t type = 0;
  if (!bus_->Read8(module, probe_reg::ProbeType, type)) return false;
  Online_ = true;
  if (type != ProbeKind_) {
    PendingError_ = kWrongProbeType;
    return false;
  }
  uint32_t id = 0;
  if (!bus_->Read32(module, probe_reg::ProbeId, id)) return false;
  if (ProbeId_ == 0) ProbeId_ = id;
  if (id != ProbeId_) {
    PendingError_ = kOtherProbeId;
    return false;
  }
  uint8_t group = 0;
  if (!bus_->Read8(module, probe_reg::GroupIndex, group)) return false;
  connections_.SetGroupModule(group, module);
  // Only the first connection applies, and it is the primary module the identity reads use.
  if (apply) {
    uint32_t cable = 0;
    if (!ReadIdentity() || !QueryCable(cable)) {
      GoOffline(true);
      return false;
    }
    setup_.SetCableType(cable);
  }
  // A first-generation probe carries no protocol register.
  if (ProbeKind_ != Code(ProbeKindCode::FirstGeneration) && Online_) {
    uint8_t protocol = 0;
    if (!bus_->Read8(module, probe_reg::FpgaProtocol, protocol)) return false;
    if (protocol != FpgaProtocolId()) {
      PendingError_ = kOtherProtocol;
      return false;
    }
  }
  return true;
}

// Capture1 has no register of its own that is known; it shares the Capture0 read.
bool CvxTamberModel::ReadIdentity() {
  const int32_t module = connections_.PrimaryModule();
  return bus_->Read8(module, probe_reg::BoardRev, BoardRev_) &&
         bus_->Read16(module, probe_reg::ControlFpgaRev, ControlFpgaRev_) &&
         bus_->Read16(module, probe_reg::TriggerFpgaRev, TriggerFpgaRev_) &&
         bus_->Read16(module, probe_reg::Capture0FpgaRev, Capture0FpgaRev_) &&
         bus_->Read16(module, probe_reg::Capture0FpgaRev, Capture1FpgaRev_) &&
         bus_->ReadEepromWord(eeprom_word::FpgaBitsRev, FpgaBitsRev_);
}

bool CvxTamberModel::Connect(int32_t module) {
  connections_.ConnectPrimary(module);
  if (Identify(module, connections_.ConnectionCount() == 1)) {
    if (ProbeKind_ == Code(ProbeKindCode::InfiniBand) && BoardRev_ == 0)
      setup_.SetLaneMode(Code(LaneMode::X12));
    if (!Online_) {
      FinishOnline();
    } else if (!ApplySetup(false)) {
      GoOffline(true);
    }
  } else if (Online_) {
    GoOffline(true);
  }
  AttachPods(module);
  LabelPods(module, connections_.GroupOfModule(module));
  return true;
}

bool CvxTamberModel::AddConnection(int32_t module) {
  if (!Online_) FindProbe();
  if (!connections_.Add(module)) {
    addIn_.ShowMessage(MessageSeverity::Error, FormatText(kTooManyConnections, kMaxConnections));
    return false;
  }
  if (Online_) {
    if (!Identify(module, connections_.ConnectionCount() == 1)) {
      addIn_.ShowMessage(
          MessageSeverity::Error,
          kAddConnectionIntro + (PendingError_.empty() ? VxString(kCommunicationError) : PendingError_));
      PendingError_.clear();
      connections_.DropLast();
      return false;
    }
    if (!ApplySetup(false)) GoOffline(true);
  }
  AttachPods(module);
  LabelPods(module, connections_.GroupOfModule(module));
  return true;
}

void CvxTamberModel::RemoveConnection(int32_t module) {
  DetachPods(module);
  addIn_.ModuleCommand(module, u"SetProbeDelay", u"0");
  // A module the model never held leaves the connection list alone.
  if (connections_.Remove(module) && connections_.ConnectionCount() >= 1) ResendSetup();
}

void CvxTamberModel::FindProbe() {
  const bool wasOnline = Online_;
  ProbeId_ = 0;
  for (int32_t i = 0; i < connections_.ConnectionCount(); ++i) {
    if (!Identify(connections_.Connection(i), i == 0)) {
      GoOffline(true);
      return;
    }
  }
  if (!Online_) {
    FinishOnline();
  } else if (!ApplySetup(true)) {
    GoOffline(true);
  } else if (!wasOnline) {
    // Identify marks the model online as soon as the probe answers, so finish-online never
    // relabels after a successful search: pods labelled "Offline" while the probe was away
    // get their numbers here.
    RelabelConnections();
  }
}

void CvxTamberModel::FinishOnline() {
  // GoOffline shows its message only when the model was online.
  if (!ApplySetup(false)) {
    GoOffline(true);
    return;
  }
  Online_ = true;
  RelabelConnections();
}

void CvxTamberModel::ResendSetup() {
  if (!Online_) {
    FindProbe();
  } else if (!ApplySetup(true)) {
    GoOffline(true);
  }
}

uint32_t CvxTamberModel::CheckCable() {
  checkingCable_ = true;
  if (Online_) {
    uint32_t cable = 0;
    bool applied = QueryCable(cable);
    if (applied) {
      setup_.SetCableType(cable);
      applied = ApplySetup(false);
    }
    if (!applied) GoOffline(true);
  } else {
    FindProbe();
  }
  checkingCable_ = false;
  return setup_.GetCableType();
}

void CvxTamberModel::SetupChanged(const CvxTamberSetup* hint) {
  if (hint != nullptr) setup_ = *hint;
  ReapplySetup();
}

void CvxTamberModel::ReapplySetup() {
  const ModelActivity::Scope running(activity_);
  for (int32_t i = 0; i < connections_.ConnectionCount(); ++i) {
    const int32_t module = connections_.Connection(i);
    std::vector<ModulePod> pods;
    if (!addIn_.GetModulePods(module, pods)) continue;
    for (const ModulePod& pod : pods) {
      addIn_.DetachPod(module, pod.words[1]);
      addIn_.AttachPod(module, pod.words[1]);
    }
  }
  RelabelConnections();
  SendProbeDelays();
  TranslateRecognizers();
  ResendSetup();
}

void CvxTamberModel::GoOffline(bool showMessage) {
  if (!Online_) return;
  ProbeId_ = 0;
  Online_ = false;
  LoadedFpgaImage_ = kUnknownFpgaImage;
  connections_.ClearGroups();
  if (!showMessage) return;
  addIn_.ShowMessage(MessageSeverity::Warning,
                     kOfflineIntro + (PendingError_.empty() ? VxString(kCommunicationError) : PendingError_));
  PendingError_.clear();
}

void CvxTamberModel::AttachPods(int32_t module) {
  std::vector<ModulePod> pods;
  if (!addIn_.GetModulePods(module, pods)) return;
  for (const ModulePod& pod : pods) addIn_.AttachPod(module, pod.words[1]);
}

void CvxTamberModel::DetachPods(int32_t module) {
  std::vector<ModulePod> pods;
  if (!addIn_.GetModulePods(module, pods)) return;
  for (const ModulePod& pod : pods) addIn_.DetachPod(module, pod.words[1]);
}
