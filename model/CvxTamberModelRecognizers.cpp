// The model's recognizers: patterns translated from the packet events, their register
// images, the trigger routing and the "#packet" label symbols of each group.
#include <array>
#include <vector>

#include "model/CvxTamberModel.h"
#include "model/GroupLayout.h"
#include "model/LabelSymbols.h"
#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "model/Recognizers.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberEventRcg.h"
#include "setup/CvxTamberSetup.h"

bool CvxTamberModel::TranslateRecognizer(int32_t group, int32_t recognizer) {
  return recognizers_.Translate(group, recognizer, setup_);
}

void CvxTamberModel::TranslateRecognizers() {
  for (int32_t g = 0; g < kGroupCount; ++g) {
    for (int32_t r = 0; r < kRecognizersPerGroup; ++r)
      if (!TranslateRecognizer(g, r))
        addIn_.ShowMessage(
            MessageSeverity::Fatal,
            u"An error occured while translating the\r\nanalysis probe packet event recognizers.");
    PublishLabelSymbols(g);
  }
}

bool CvxTamberModel::WriteRecognizers() {
  bool written = true;
  for (int32_t g = 0; g < kGroupCount; ++g) {
    const int32_t module = connections_.GroupModule(g);
    if (module == 0) continue;
    // Each group's patterns travel through its own module; every block is attempted.
    for (int32_t r = 0; r < kRecognizersPerGroup; ++r) {
      const std::vector<uint8_t> image = recognizers_.Recognizer(g, r).GetRegisterImage();
      if (!bus_->RawWrite(module, static_cast<uint8_t>(probe_reg::RecognizerPattern0 + r), image))
        written = false;
    }
  }
  return written;
}

bool CvxTamberModel::WriteTriggerOut() {
  std::array<std::array<bool, kRecognizersPerGroup>, kGroupCount> triggers{};
  for (int32_t g = 0; g < kGroupCount; ++g)
    for (int32_t r = 0; r < kRecognizersPerGroup; ++r) triggers[g][r] = setup_.GetRecognizerTrigger(g, r);
  return bus_->VerifiedWrite16(connections_.PrimaryModule(), probe_reg::TriggerOut,
                               TriggerOutWord(GroupStepOf(setup_), triggers));
}

void CvxTamberModel::PublishLabelSymbols(int32_t group) {
  const int32_t module = connections_.GroupModule(group);
  if (module == 0) return;
  std::vector<LabelSymbol> symbols;
  for (int32_t r = 0; r < kRecognizersPerGroup; ++r)
    if (const CvxTamberEvent* event = setup_.GetEvent(setup_.GetRecognizerEvent(group, r)))
      symbols.push_back({event->GetName(), r});
  if (!addIn_.ApplyModuleSetup(module, BuildLabelSymbols(LabelSignalName(), symbols)))
    addIn_.ShowMessage(MessageSeverity::Fatal, u"An error occured while updating the #packet label symbols.");
}
