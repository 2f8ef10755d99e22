#include "setup/CvxTamberSetup.h"

#include <algorithm>

namespace {

using LaneCountRow = uint32_t[kGroupCount];
constexpr LaneCountRow kLaneCountTable[] = {
    {1, 1, 1, 1},   // x1
    {2, 2, 2, 2},   // x2
    {4, 4, 4, 4},   // x4
    {8, 0, 8, 0},   // x8
    {12, 0, 0, 0},  // x12
    {16, 0, 0, 0},  // x16
    {2, 1, 2, 1},   // x1 and x2
    {4, 1, 4, 1},   // x1 and x4
};
static_assert(std::size(kLaneCountTable) == kLaneModeCount);
constexpr uint32_t kMaxPhysicalLane = 15;

constexpr uint32_t Bits(std::initializer_list<uint32_t> values) {
  uint32_t bits = 0;
  for (uint32_t value : values) bits |= 1u << value;
  return bits;
}

constexpr bool Holds(uint32_t bits, uint32_t value) { return value < 32 && ((bits >> value) & 1u) != 0; }

// Cables that carry a single physical group.
constexpr uint32_t kSingleGroupCables = Bits({0, 2, 3, 4, 5});

bool IsSingleGroupCable(uint32_t cable) { return Holds(kSingleGroupCables, cable); }

// Where a MUX mode may be chosen. A row applies to its cables (kOtherCables: every cable
// that is not a single-group cable) when the lane mode, or for other cables the physical
// mode, is one of `values`; the first applying row decides, no applying row refuses.
constexpr uint32_t kOtherCables = 0;
struct MuxModeRule {
  uint32_t cables;
  uint32_t values;
  uint32_t groups;
  uint32_t maxMode;
};
constexpr MuxModeRule kMuxModeRules[] = {
    {Bits({0}), Bits({0}), Bits({0, 2}), 1},       {Bits({2}), Bits({0, 2}), Bits({0, 2}), 1},
    {Bits({2}), Bits({1}), Bits({0, 2}), 3},       {Bits({3}), Bits({0, 3}), Bits({0, 2}), 1},
    {Bits({3}), Bits({1, 2}), Bits({0, 2}), 3},    {Bits({4, 5}), Bits({0, 5}), Bits({0}), 1},
    {Bits({4, 5}), Bits({1, 2, 3}), Bits({0}), 3}, {kOtherCables, Bits({0}), Bits({0}), 5},
    {kOtherCables, Bits({1, 2}), Bits({0, 2}), 1}, {kOtherCables, Bits({3}), Bits({0, 1, 2, 3}), 3},
};

// The lane modes a cable can carry, and the one it falls back to; other cables carry any.
struct CableLaneModes {
  uint32_t cables;
  uint32_t laneModes;
  uint32_t fallback;
};
constexpr uint32_t kX1 = Code(LaneMode::X1), kX2 = Code(LaneMode::X2), kX4 = Code(LaneMode::X4),
                   kX8 = Code(LaneMode::X8), kX16 = Code(LaneMode::X16);
constexpr CableLaneModes kCableLaneModes[] = {
    {Bits({0}), Bits({kX1}), kX1},
    {Bits({2}), Bits({kX1, kX2, kX4}), kX4},
    {Bits({3}), Bits({kX1, kX2, kX4, kX8}), kX8},
    {Bits({1, 4, 5, 6, 7}), Bits({kX1, kX2, kX4, kX8, kX16}), kX16},
};

bool InRange(int32_t index, int32_t count) { return index >= 0 && index < count; }

}  // namespace

CvxTamberSetup::CvxTamberSetup() {
  std::fill(&MuxValue_[0][0], &MuxValue_[0][0] + kGroupCount * kLaneCount, kUnassignedLane);
  CvxTamberEvent& anyPacket = *Events_.emplace_back(std::make_unique<CvxTamberEvent>());
  anyPacket.SetName(u"Any Packet");
  anyPacket.SetLength(1);
  anyPacket.SetData(u"00");
  anyPacket.SetMask(u"00");
}

CvxTamberSetup::CvxTamberSetup(const CvxTamberSetup& other) : CvxModelBase() { CopyFrom(other); }

CvxTamberSetup::~CvxTamberSetup() { ClearEvents(); }

CvxTamberSetup& CvxTamberSetup::operator=(const CvxTamberSetup& other) {
  if (this != &other) {
    ClearEvents();
    CopyFrom(other);
  }
  return *this;
}

void CvxTamberSetup::CopyFrom(const CvxTamberSetup& other) {
  AcqMode_ = other.AcqMode_;
  LaneMode_ = other.LaneMode_;
  RestoredLaneMode_ = other.RestoredLaneMode_;
  PhysMode_ = other.PhysMode_;
  DataMode_ = other.DataMode_;
  ScrambleMode_ = other.ScrambleMode_;
  StimOutMode_ = other.StimOutMode_;
  RefClkOutMode_ = other.RefClkOutMode_;
  CableType_ = other.CableType_;
  std::copy_n(other.LaneCount_, kGroupCount, LaneCount_);
  PhysGroups_ = other.PhysGroups_;
  std::copy_n(other.StimulusFile_, kGroupCount, StimulusFile_);
  DeemphasisIndex_ = other.DeemphasisIndex_;
  std::copy_n(other.MuxMode_, kGroupCount, MuxMode_);
  std::copy_n(&other.MuxValue_[0][0], kGroupCount * kLaneCount, &MuxValue_[0][0]);
  std::copy_n(other.RefClkMode_, kGroupCount, RefClkMode_);
  std::copy_n(&other.InvertValue_[0][0], kGroupCount * kLaneCount, &InvertValue_[0][0]);
  std::copy_n(&other.RecognizerEvent_[0][0], kGroupCount * kRecognizerCount, &RecognizerEvent_[0][0]);
  std::copy_n(&other.RecognizerTrigger_[0][0], kGroupCount * kRecognizerCount, &RecognizerTrigger_[0][0]);
  Events_.clear();
  for (const auto& event : other.Events_) Events_.push_back(std::make_unique<CvxTamberEvent>(*event));
  EventEditorState_ = other.EventEditorState_;
}

// ---- getters

uint32_t CvxTamberSetup::GetLaneCount(int32_t group) const {
  return InRange(group, kGroupCount) ? LaneCount_[group] : 0;
}

VxString CvxTamberSetup::GetStimulusFile(int32_t group) const {
  return InRange(group, kGroupCount) ? StimulusFile_[group] : VxString();
}

uint32_t CvxTamberSetup::GetMuxMode(int32_t group) const {
  return InRange(group, kGroupCount) ? MuxMode_[group] : 0;
}

uint32_t CvxTamberSetup::GetMuxValue(int32_t group, int32_t lane) const {
  return InRange(group, kGroupCount) && InRange(lane, kLaneCount) ? MuxValue_[group][lane] : 0;
}

uint32_t CvxTamberSetup::GetRefClkMode(int32_t group) const {
  return InRange(group, kGroupCount) ? RefClkMode_[group] : 0;
}

bool CvxTamberSetup::GetInvertValue(int32_t group, int32_t lane) const {
  return InRange(group, kGroupCount) && InRange(lane, kLaneCount) && InvertValue_[group][lane] != 0;
}

int32_t CvxTamberSetup::GetRecognizerEvent(int32_t group, int32_t recognizer) const {
  if (!InRange(group, kGroupCount) || !InRange(recognizer, kRecognizerCount)) return 0;
  return static_cast<int32_t>(RecognizerEvent_[group][recognizer]);
}

bool CvxTamberSetup::GetRecognizerTrigger(int32_t group, int32_t recognizer) const {
  return InRange(group, kGroupCount) && InRange(recognizer, kRecognizerCount) &&
         RecognizerTrigger_[group][recognizer] != 0;
}

// ---- setters

bool CvxTamberSetup::ChangeAndNotify(uint32_t& field, uint32_t value) {
  if (field == value) return true;
  field = value;
  UpdateAllViews();
  return true;
}

bool CvxTamberSetup::SetAcqMode(uint32_t value) { return ChangeAndNotify(AcqMode_, value); }
bool CvxTamberSetup::SetDataMode(uint32_t value) { return ChangeAndNotify(DataMode_, value); }
bool CvxTamberSetup::SetScrambleMode(uint32_t value) { return ChangeAndNotify(ScrambleMode_, value); }
bool CvxTamberSetup::SetStimOutMode(uint32_t value) { return ChangeAndNotify(StimOutMode_, value); }
bool CvxTamberSetup::SetRefClkOutMode(uint32_t value) { return ChangeAndNotify(RefClkOutMode_, value); }

bool CvxTamberSetup::SetPhysMode(uint32_t value) {
  if (value >= kPhysModeCount) return false;
  if (value == PhysMode_) return true;
  PhysMode_ = value;
  std::fill_n(MuxMode_, kGroupCount, 0u);
  UpdateAllViews();
  return true;
}

bool CvxTamberSetup::SetLaneMode(uint32_t value) {
  if (value >= kLaneModeCount) return false;
  if (value == LaneMode_) return true;
  LaneMode_ = value;
  DerivePhysGroups(true);
  DeriveLaneCounts();
  if (IsSingleGroupCable(CableType_)) {
    PhysMode_ = Code(PhysMode::OneGroupOf16);
    PhysGroups_ = 1;
  }
  std::fill_n(MuxMode_, kGroupCount, 0u);
  UpdateAllViews();
  return true;
}

bool CvxTamberSetup::SetCableType(uint32_t value) {
  if (value == CableType_) return true;
  CableType_ = value;
  BringLaneModeWithinCable();
  DeriveLaneCounts();
  if (IsSingleGroupCable(CableType_)) {
    PhysMode_ = Code(PhysMode::OneGroupOf16);
    PhysGroups_ = 1;
  } else {
    DerivePhysGroups(false);
  }
  UpdateAllViews();
  return true;
}

bool CvxTamberSetup::SetMuxMode(int32_t group, uint32_t mode) {
  if (!MuxModeAllowed(group, mode)) return false;
  return ChangeAndNotify(MuxMode_[group], mode);
}

bool CvxTamberSetup::SetRefClkMode(int32_t group, uint32_t value) {
  if (!InRange(group, kGroupCount)) return false;
  return ChangeAndNotify(RefClkMode_[group], value);
}

bool CvxTamberSetup::SetInvertValue(int32_t group, int32_t lane, bool inverted) {
  if (!InRange(group, kGroupCount) || lane < 0 || static_cast<uint32_t>(lane) >= LaneCount_[group]) {
    return false;
  }
  const uint8_t flag = inverted ? 1 : 0;
  if (InvertValue_[group][lane] == flag) return true;
  InvertValue_[group][lane] = flag;
  UpdateAllViews();
  return true;
}

bool CvxTamberSetup::SetMuxValue(int32_t group, int32_t lane, uint32_t value) {
  if (!InRange(group, kGroupCount) || !InRange(lane, kLaneCount)) return false;
  if (value > kMaxPhysicalLane && value != kUnassignedLane) return false;
  // A physical lane feeds one logical lane at most.
  if (value != kUnassignedLane) {
    std::replace(&MuxValue_[0][0], &MuxValue_[0][0] + kGroupCount * kLaneCount, value, kUnassignedLane);
  }
  MuxValue_[group][lane] = value;
  return true;
}

bool CvxTamberSetup::SetRecognizerEvent(int32_t group, int32_t recognizer, int32_t event) {
  if (!InRange(group, kGroupCount) || !InRange(recognizer, kRecognizerCount)) return false;
  if (!InRange(event, GetEventCount())) return false;
  return ChangeAndNotify(RecognizerEvent_[group][recognizer], static_cast<uint32_t>(event));
}

bool CvxTamberSetup::SetRecognizerTrigger(int32_t group, int32_t recognizer, bool trigger) {
  if (!InRange(group, kGroupCount) || !InRange(recognizer, kRecognizerCount)) return false;
  const uint8_t flag = trigger ? 1 : 0;
  if (RecognizerTrigger_[group][recognizer] == flag) return true;
  RecognizerTrigger_[group][recognizer] = flag;
  UpdateAllViews();
  return true;
}

void CvxTamberSetup::SetStimulusFile(int32_t group, const VxString& path) {
  if (InRange(group, kGroupCount)) StimulusFile_[group] = path;
}

// ---- derivations

void CvxTamberSetup::DeriveLaneCounts() {
  // A lane mode beyond the table (only a stored document can bring one) has no lanes.
  for (int32_t group = 0; group < kGroupCount; ++group) {
    LaneCount_[group] = LaneMode_ < kLaneModeCount ? kLaneCountTable[LaneMode_][group] : 0;
  }
}

void CvxTamberSetup::DerivePhysGroups(bool laneModeChosen) {
  switch (static_cast<LaneMode>(LaneMode_)) {
    case LaneMode::X1:
    case LaneMode::X2:
    case LaneMode::X4:
      PhysGroups_ = 4;
      break;
    case LaneMode::X8:
      if (PhysMode_ == Code(PhysMode::FourGroupsOf4)) PhysMode_ = Code(PhysMode::OneGroupOf16);
      PhysGroups_ = 3;
      break;
    case LaneMode::X12:
    case LaneMode::X16:
      PhysMode_ = Code(PhysMode::OneGroupOf16);
      PhysGroups_ = 1;
      break;
    case LaneMode::X1AndX2:
    case LaneMode::X1AndX4:
      // Choosing a mixed lane mode also chooses the arrangement that offers it.
      if (laneModeChosen) PhysMode_ = Code(PhysMode::FourGroupsOf4);
      PhysGroups_ = 4;
      break;
    default:
      break;
  }
}

void CvxTamberSetup::BringLaneModeWithinCable() {
  for (const auto& limit : kCableLaneModes) {
    if (Holds(limit.cables, CableType_)) {
      if (!Holds(limit.laneModes, LaneMode_)) LaneMode_ = limit.fallback;
      return;
    }
  }
}

bool CvxTamberSetup::MuxModeAllowed(int32_t group, uint32_t mode) const {
  if (!InRange(group, kGroupCount)) return false;
  for (const auto& rule : kMuxModeRules) {
    const bool otherCables = rule.cables == kOtherCables;
    const bool cableApplies = otherCables ? !IsSingleGroupCable(CableType_) : Holds(rule.cables, CableType_);
    const uint32_t condition = otherCables ? PhysMode_ : LaneMode_;
    if (cableApplies && Holds(rule.values, condition)) {
      return Holds(rule.groups, static_cast<uint32_t>(group)) && mode <= rule.maxMode;
    }
  }
  return false;
}

// ---- event list

int32_t CvxTamberSetup::AddEvent() {
  Events_.push_back(std::make_unique<CvxTamberEvent>());
  return GetEventCount() - 1;
}

void CvxTamberSetup::RemoveLastEvent() {
  if (!Events_.empty()) Events_.pop_back();
}

void CvxTamberSetup::ClearEvents() { Events_.clear(); }

CvxTamberEvent* CvxTamberSetup::GetEvent(int32_t index) {
  return InRange(index, GetEventCount()) ? Events_[static_cast<size_t>(index)].get() : nullptr;
}

const CvxTamberEvent* CvxTamberSetup::GetEvent(int32_t index) const {
  return InRange(index, GetEventCount()) ? Events_[static_cast<size_t>(index)].get() : nullptr;
}
