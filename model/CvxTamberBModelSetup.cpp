// The B board's setup steps: reference clocks, SerDes, data mode, scrambling, lane enables,
// stimulus output and the correlation delay.
#include <array>

#include "model/CvxTamberBModel.h"
#include "model/GroupLayout.h"
#include "model/LaneTables.h"
#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

constexpr int kChannels = 4;
// Written into the index register before every SerDes sequence.
constexpr uint16_t kSerdesPreamble = 12;
constexpr uint16_t kPageSelect = 0x1F4;
constexpr uint16_t kLaneControl = 0x144;
constexpr uint16_t kLaneEnable = 0x154;
constexpr uint16_t kLaneDisable = 0x1C4;
constexpr uint16_t kTestControl = 0x1E4;

struct SerdesWrite {
  uint16_t index;  // + channel
  uint16_t data;
};

constexpr uint16_t kLoopbackBits = 0xF0;
constexpr uint16_t kSelfTestControlBits = 0xFF00;
constexpr uint16_t kAcquisitionTestControl = 0x1BC;
constexpr uint16_t kSelfTestPageControl = 0x1F;
constexpr uint16_t kSelfTestPages = 4;

constexpr uint16_t kLaneWordStart = 0x0F00;
constexpr uint16_t kDisableWordStart = 0x000F;
constexpr uint16_t kStimulusLaneBits = 0x000F;

constexpr uint8_t kAllLanes = 0xFF;

// Correlation delay by LaneMode; the mixed modes carry the narrow link on the odd groups.
constexpr std::array<int32_t, kLaneModeCount> kProbeDelays = {335, 360, 333, 329, 318, 318, 360, 333};
constexpr int32_t kNarrowLinkDelay = 335;

bool WriteBoth(CvxTamberModel& model, uint8_t first, uint8_t second, uint8_t value) {
  return model.Bus().Write8(model.Connections().PrimaryModule(), first, value) &&
         model.Bus().Write8(model.Connections().PrimaryModule(), second, value);
}

}  // namespace

bool CvxTamberBModel::WriteSerdesWord(uint16_t index, uint16_t data) {
  return bus_->Write16(connections_.PrimaryModule(), probe_reg::SerdesIndex, index) &&
         bus_->Write16(connections_.PrimaryModule(), probe_reg::SerdesData, data);
}

bool CvxTamberBModel::WriteRefClock() {
  std::array<uint32_t, kGroupCount> modes{};
  for (int32_t g = 0; g < kGroupCount; ++g) modes[g] = setup_.GetRefClkMode(g);
  const RefClockRegisters regs = RefClockFor(GroupArrangementOf(setup_), modes);
  const int32_t module = connections_.PrimaryModule();
  return bus_->VerifiedWrite8(module, probe_reg::RefClkEnables, regs.enables) &&
         bus_->VerifiedWrite16(module, probe_reg::RefClkSources, regs.quadSources) &&
         bus_->VerifiedWrite8(module, probe_reg::RefClkQuadMask, regs.quadMask) &&
         bus_->VerifiedWrite8(module, probe_reg::Control, regs.freeInputs);
}

bool CvxTamberBModel::WriteSerdes() {
  const bool selfTest = setup_.GetAcqMode() == Code(AcqMode::SelfTest);
  const uint16_t loopback = loopback_ ? kLoopbackBits : 0;
  const uint16_t testControl = selfTest ? 0 : kAcquisitionTestControl;
  const std::array<SerdesWrite, 10> channelSetup = {{
      {kPageSelect, 0},
      {kLaneControl, loopback},
      {0x164, 0xFFF},
      {0x174, 0xF0},
      {0x184, 0x0F},
      {0x194, 0},
      {0x1A4, 0x0F},
      {0x1B4, 0},
      {0x1D4, 0},
      {kTestControl, testControl},
  }};
  if (!bus_->Write16(connections_.PrimaryModule(), probe_reg::SerdesIndex, kSerdesPreamble)) return false;
  for (uint16_t c = 0; c < kChannels; ++c)
    for (const SerdesWrite& w : channelSetup)
      if (!WriteSerdesWord(w.index + c, w.data)) return false;
  if (!selfTest) return true;

  for (uint16_t c = 0; c < kChannels; ++c)
    if (!WriteSerdesWord(kLaneEnable + c, 0x0F) || !WriteSerdesWord(kLaneDisable + c, 0)) return false;
  for (uint16_t c = 0; c < kChannels; ++c)
    if (!WriteSerdesWord(kLaneControl + c, loopback | kSelfTestControlBits)) return false;
  for (uint16_t c = 0; c < kChannels; ++c)
    for (uint16_t page = 1; page <= kSelfTestPages; ++page)
      if (!WriteSerdesWord(kPageSelect + c, page) || !WriteSerdesWord(kTestControl + c, kSelfTestPageControl))
        return false;
  return true;
}

bool CvxTamberBModel::WriteDataMode() {
  uint8_t value = setup_.GetDataMode() != 0 ? 1 : 0;
  if (setup_.GetAcqMode() == Code(AcqMode::SelfTest)) value = 2;
  return WriteBoth(*this, probe_reg::DataMode0, probe_reg::DataMode1, value);
}

bool CvxTamberBModel::WriteScrambling() {
  // a goes to registers 122 and 123, b to 124 and 125; only ScrambleMode 0 enables b.
  uint8_t a = kAllLanes;
  uint8_t b = 0;
  if (setup_.GetAcqMode() != Code(AcqMode::SelfTest)) {
    switch (setup_.GetScrambleMode()) {
      case 0:
        a = 0;
        b = kAllLanes;
        break;
      case 2:
        a = 0;
        break;
      default:
        break;
    }
  }
  const int32_t module = connections_.PrimaryModule();
  return bus_->VerifiedWrite8(module, probe_reg::Scrambling0, a) &&
         bus_->VerifiedWrite8(module, probe_reg::ScramblingB0, b) &&
         bus_->VerifiedWrite8(module, probe_reg::Scrambling1, a) &&
         bus_->VerifiedWrite8(module, probe_reg::ScramblingB1, b);
}

bool CvxTamberBModel::WriteLaneEnables() {
  if (setup_.GetAcqMode() == Code(AcqMode::SelfTest)) return true;
  std::array<uint16_t, kChannels> lanes;
  std::array<uint16_t, kChannels> disables;
  lanes.fill(kLaneWordStart);
  disables.fill(kDisableWordStart);
  const int step = GroupStepOf(setup_);
  for (int32_t g = 0; g < kGroupCount; g += step) {
    if (connections_.GroupModule(g) == 0) continue;
    for (int32_t i = 0; i < LogicalLaneCount(setup_, g); ++i) {
      const uint32_t lane = setup_.GetMuxValue(g, i);
      if (lane >= kLaneCount) continue;
      const SerdesLane own = SerdesLaneOf(static_cast<int>(lane));
      // A rewired lane of a revision 0 board is released at the input it really uses.
      const SerdesLane input =
          SerdesLaneOf(BoardRev_ == 0 ? BoardRev0Exchange(static_cast<int>(lane)) : lane);
      lanes[own.channel] |= static_cast<uint16_t>(1u << own.lane);
      lanes[input.channel] &= static_cast<uint16_t>(~(1u << (input.lane + 8)));
      disables[input.channel] &= static_cast<uint16_t>(~(1u << input.lane));
    }
  }
  if (!bus_->Write16(connections_.PrimaryModule(), probe_reg::SerdesIndex, kSerdesPreamble)) return false;
  for (uint16_t c = 0; c < kChannels; ++c) {
    if (setup_.GetStimOutMode() == Code(StimOutMode::Disabled))
      lanes[c] &= static_cast<uint16_t>(~kStimulusLaneBits);
    if (!WriteSerdesWord(kPageSelect + c, 0) || !WriteSerdesWord(kLaneEnable + c, lanes[c]) ||
        !WriteSerdesWord(kLaneDisable + c, disables[c]))
      return false;
  }
  return true;
}

bool CvxTamberBModel::WriteStimulus() {
  const int32_t module = connections_.PrimaryModule();
  uint8_t output = 0;
  if (setup_.GetStimOutMode() == Code(StimOutMode::Enabled)) {
    if (!WriteBoth(*this, probe_reg::StimulusClearHigh, probe_reg::StimulusClearLow, kAllLanes) ||
        !LoadStimulus() || !bus_->Write8(module, probe_reg::StimulusEnable, kAllLanes))
      return false;
    output = kAllLanes;
  } else if (!bus_->Write8(module, probe_reg::StimulusEnable, 0)) {
    return false;
  }
  uint16_t triggerRev = 0;
  return bus_->Write8(module, probe_reg::StimulusOutput, output) &&
         bus_->Write8(module, probe_reg::StimulusDone, 0) &&
         bus_->Write8(module, probe_reg::SetupDone, kAllLanes) &&
         bus_->Read16(module, probe_reg::TriggerFpgaRev, triggerRev);
}

int32_t CvxTamberBModel::ProbeDelay(int32_t group) const {
  const uint32_t laneMode = setup_.GetLaneMode();
  if (laneMode >= kProbeDelays.size()) return 0;
  const bool mixed = laneMode == Code(LaneMode::X1AndX2) || laneMode == Code(LaneMode::X1AndX4);
  if (mixed && group % 2 == 1) return kNarrowLinkDelay;
  return kProbeDelays[laneMode];
}
