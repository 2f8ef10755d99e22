// The lane multiplexer and the lane inversion of the B board, and the inversion the probe
// detected from the training sequences.
#include "model/CvxTamberBModel.h"
#include "model/GroupLayout.h"
#include "model/LaneTables.h"
#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "platform/Format.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberSetup.h"

namespace {

constexpr int kLowLanes = 8;
constexpr int kMuxFieldBits = 4;
constexpr int kMuxFields = 16;

constexpr VxStringView kInversionNotDetected =
    u"Lane inversion could not be detected on the following\r\n"
    u"logical channels because no training sequence was seen\r\n"
    u"since the last query.\r\n"
    u"\r\n"
    u"Logical lanes with inversion not detected:\r\n"
    u"-----------------------------------------\r\n"
    u"%s";

uint8_t LaneBit(uint32_t lane) { return static_cast<uint8_t>(1u << LaneBitPosition(static_cast<int>(lane))); }

}  // namespace

bool CvxTamberModel::QueryLaneInversion(int32_t, std::array<uint8_t, kLaneCount>&) { return false; }

bool CvxTamberBModel::WriteLaneMux() {
  uint64_t word = 0;
  const int step = GroupStepOf(setup_);
  for (int32_t g = 0; g < kGroupCount; g += step) {
    for (int32_t i = 0; i < LogicalLaneCount(setup_, g); ++i) {
      uint32_t lane = setup_.GetMuxValue(g, i);
      const int field = 4 * g + i;
      if (lane >= kLaneCount || field >= kMuxFields) continue;
      if (BoardRev_ == 0) lane = BoardRev0Exchange(static_cast<int>(lane));
      word |= uint64_t{LaneCode(static_cast<int>(lane))} << (kMuxFieldBits * field);
    }
  }
  return bus_->VerifiedWrite64(connections_.PrimaryModule(), probe_reg::LaneMux, word);
}

bool CvxTamberBModel::WriteLaneInversion() {
  uint8_t low = 0;
  uint8_t high = 0;
  const int step = GroupStepOf(setup_);
  for (int32_t g = 0; g < kGroupCount; g += step) {
    for (int32_t i = 0; i < LogicalLaneCount(setup_, g); ++i) {
      const uint32_t lane = setup_.GetMuxValue(g, i);
      if (lane >= kLaneCount || !setup_.GetInvertValue(g, i)) continue;
      (lane < kLowLanes ? low : high) |= LaneBit(lane);
    }
  }
  return bus_->VerifiedWrite8(connections_.PrimaryModule(), probe_reg::InversionHigh, high) &&
         bus_->VerifiedWrite8(connections_.PrimaryModule(), probe_reg::InversionLow, low);
}

bool CvxTamberBModel::QueryLaneInversion(int32_t group, std::array<uint8_t, kLaneCount>& result) {
  for (int32_t i = 0; i < kLaneCount; ++i) result[i] = setup_.GetInvertValue(group, i) ? 1 : 0;
  if (!Online_) return false;

  const int32_t module = connections_.PrimaryModule();
  uint8_t seenHigh = 0, seenLow = 0, polarityHigh = 0, polarityLow = 0, invertHigh = 0, invertLow = 0;
  if (!bus_->Read8(module, probe_reg::TrainingSeenHigh, seenHigh) ||
      !bus_->Read8(module, probe_reg::TrainingSeenLow, seenLow) ||
      !bus_->Read8(module, probe_reg::PolaritySeenHigh, polarityHigh) ||
      !bus_->Read8(module, probe_reg::PolaritySeenLow, polarityLow) ||
      !bus_->Read8(module, probe_reg::InversionHigh, invertHigh) ||
      !bus_->Read8(module, probe_reg::InversionLow, invertLow)) {
    GoOffline(true);
    return false;
  }
  // A lane is inverted when the polarity it was seen with differs from what is programmed.
  const uint8_t flipHigh = invertHigh ^ polarityHigh;
  const uint8_t flipLow = invertLow ^ polarityLow;

  VxString notDetected;
  for (int32_t i = 0; i < LogicalLaneCount(setup_, group); ++i) {
    const uint32_t lane = setup_.GetMuxValue(group, i);
    if (lane >= kLaneCount) continue;
    const bool low = lane < kLowLanes;
    const uint8_t bit = LaneBit(lane);
    if (!((low ? seenLow : seenHigh) & bit)) {
      notDetected += FormatText(u"%d ", i);
      continue;
    }
    const bool inverted = ((low ? flipLow : flipHigh) & bit) != 0;
    setup_.SetInvertValue(group, i, inverted);
    result[i] = inverted ? 1 : 0;
  }
  if (!notDetected.empty())
    addIn_.ShowMessage(MessageSeverity::Warning, FormatText(kInversionNotDetected, notDetected));
  return true;
}
