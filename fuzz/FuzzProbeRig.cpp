#include "fuzz/FuzzProbeRig.h"

#include <string>

#include "fuzz/FuzzTargets.h"
#include "platform/Format.h"
#include "xml/CvxXmlDocument.h"

namespace fuzz_rig {
namespace {

// Erasing the flash does not wait either: an update file runs to its end in no time.
sim::ProbeConfig RigConfig() {
  sim::ProbeConfig config = sim_system::NoDelayConfig();
  config.flashEraseMs = 0;
  return config;
}

}  // namespace

const addins_test::AddInsTree& Install() {
  static const addins_test::AddInsTree tree;  // removed at exit, after the plug-in is unloaded
  return tree;
}

ProbeRig::ProbeRig() : SimulatedSystem(RigConfig()) {
  Install();
  std::string error;
  if (!CreateInstance(error)) FuzzFailure(error.c_str());
  CheckCall(instance->Initialize(kModules[0]), "Initialize");
  if (!Online()) FuzzFailure("the probe is not online after Initialize");
  host.Record().Clear();
}

void ProbeRig::CheckCall(const sim::AddInInstance::Outcome& outcome, const char* call) const {
  if (!host.Record().Violations().empty()) {
    FuzzFailure((std::string(call) +
                 ": the host saw a contract fault: " + TextToUtf8(host.Record().Violations().front().what))
                    .c_str());
  }
  if (FAILED(outcome.hr) || (outcome.result != 0 && outcome.result != 1)) {
    FuzzFailure((std::string(call) + " did not answer a result").c_str());
  }
}

VxString ProbeRig::CheckedProperties() {
  const auto outcome = instance->Query(u"GetProperties");
  CheckCall(outcome, "GetProperties");
  if (!outcome.Ok() || !outcome.answerSet) FuzzFailure("GetProperties gave no document");
  CvxXmlDocument document(outcome.answer);
  if (!document.IsWellFormed()) {
    FuzzFailure(("GetProperties is not well formed: " + TextToUtf8(document.GetError())).c_str());
  }
  if (!document.FindElement(u"Properties")) FuzzFailure("GetProperties has no Properties element");
  return outcome.answer;
}

bool ProbeRig::Online() {
  const auto outcome = instance->Query(u"GetSerial");
  return outcome.Ok() && outcome.answer != u"0";
}

std::vector<std::string> ProbeRig::MessageTexts() const {
  std::vector<std::string> texts;
  for (const sim::Message& message : host.Record().Messages()) texts.push_back(TextToUtf8(message.text));
  return texts;
}

}  // namespace fuzz_rig
