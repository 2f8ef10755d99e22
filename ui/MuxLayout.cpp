#include "ui/MuxLayout.h"

#include <array>

#include "model/LaneTables.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

constexpr int kGroups = kGroupCount;
constexpr ChannelSet kAll = 0xFFFF, kLow = 0x00FF, kHigh = 0xFF00, kEven = 0x5555, kOdd = 0xAAAA;
// Four groups of four: W A C E G, X I K M P, Y B D F H, Z J L N Q.
constexpr ChannelSet kQuarterW = 0x0055, kQuarterX = 0x5500, kQuarterY = 0x00AA, kQuarterZ = 0xAA00;

using GroupChannelRow = std::array<ChannelSet, kGroups>;
// Midbus cables (class 0) by PhysMode.
constexpr std::array<GroupChannelRow, 4> kMidbusChannels = {{
    {kAll, 0, 0, 0},
    {kLow, 0, kHigh, 0},
    {kEven, 0, kOdd, 0},
    {kQuarterW, kQuarterX, kQuarterY, kQuarterZ},
}};

struct InterposerChannels {
  uint32_t cableType;
  GroupChannelRow channels;
};
constexpr InterposerChannels kInterposerChannels[] = {
    {0, {0x0001, 0, 0x0002, 0}},        // x1: A, B
    {2, {kQuarterW, 0, kQuarterY, 0}},  // x4
    {3, {kEven, 0, kOdd, 0}},           // x8
    {4, {kAll, 0, 0, 0}},               // x16 PET
    {5, {kAll, 0, 0, 0}},               // x16 PER
};

const InterposerChannels* InterposerOf(uint32_t cableType) {
  for (const InterposerChannels& row : kInterposerChannels)
    if (row.cableType == cableType) return &row;
  return nullptr;
}

bool MixedLaneMode(uint32_t laneMode) {
  return laneMode == Code(LaneMode::X1AndX2) || laneMode == Code(LaneMode::X1AndX4);
}

}  // namespace

std::vector<int> GroupsOfLayout(uint32_t cableType, uint32_t physMode) {
  std::vector<int> groups;
  if (InterposerOf(cableType) != nullptr && physMode != 0) return groups;
  for (int group = 0; group < kGroups; ++group)
    if (GroupChannels(cableType, physMode, group) != 0) groups.push_back(group);
  return groups;
}

std::vector<int> GroupsInUse(const CvxTamberSetup& setup) {
  std::vector<int> groups;
  for (int group : GroupsOfLayout(setup.GetCableType(), setup.GetPhysMode()))
    if (setup.GetLaneCount(group) > 0) groups.push_back(group);
  return groups;
}

bool GroupInUse(const CvxTamberSetup& setup, int group) {
  for (int used : GroupsInUse(setup))
    if (used == group) return true;
  return false;
}

ChannelSet GroupChannels(uint32_t cableType, uint32_t physMode, int group) {
  if (group < 0 || group >= kGroups) return 0;
  if (const InterposerChannels* interposer = InterposerOf(cableType)) return interposer->channels[group];
  return physMode < kMidbusChannels.size() ? kMidbusChannels[physMode][group] : 0;
}

ChannelSet AvailableChannels(const CvxTamberSetup& setup, int group) {
  const uint32_t cable = setup.GetCableType();
  const uint32_t physMode = setup.GetPhysMode();
  if (MixedLaneMode(setup.GetLaneMode())) return GroupChannels(cable, physMode, group);
  ChannelSet channels = 0;
  for (int other = 0; other < kGroups; ++other) {
    if (setup.GetRefClkMode(other) == setup.GetRefClkMode(group))
      channels |= GroupChannels(cable, physMode, other);
  }
  return channels;
}

std::array<ChannelSet, kGroups> OfferedChannels(const CvxTamberSetup& setup) {
  std::array<ChannelSet, kGroups> offered{};
  for (int group = 0; group < kGroups; ++group) offered[group] = AvailableChannels(setup, group);
  return offered;
}

namespace {

void DropLaneAssignments(CvxTamberSetup& setup, bool beyondTheLaneCount) {
  for (int group = 0; group < kGroups; ++group) {
    const ChannelSet available = AvailableChannels(setup, group);
    for (int lane = 0; lane < CvxTamberSetup::kLaneCount; ++lane) {
      const uint32_t channel = setup.GetMuxValue(group, lane);
      const bool counted = static_cast<uint32_t>(lane) < setup.GetLaneCount(group);
      if (!counted && !beyondTheLaneCount) continue;
      const bool kept = counted && channel < kPhysicalLaneCount && (available >> channel) & 1;
      if (!kept) setup.SetMuxValue(group, lane, CvxTamberSetup::kUnassignedLane);
    }
  }
}

}  // namespace

void RecheckLaneAssignments(CvxTamberSetup& setup) { DropLaneAssignments(setup, true); }

void DropUnofferedLaneAssignments(CvxTamberSetup& setup) { DropLaneAssignments(setup, false); }

std::optional<uint32_t> ChannelOfLetter(char16_t letter) {
  for (int index = 1; index <= kPhysicalLaneCount; ++index) {
    if (LaneName(index) == VxStringView(&letter, 1)) return LaneValue(index);
  }
  return std::nullopt;
}

char16_t LetterOfChannel(uint32_t channel) {
  return channel < kPhysicalLaneCount ? LaneName(static_cast<int>(channel) + 1).front() : u'\0';
}

std::optional<PodRange> PodsOfGroup(uint32_t laneMode, int group) {
  if (group < 0 || group >= kGroups) return std::nullopt;
  switch (laneMode) {
    case Code(LaneMode::X12):
      return group == 0 ? std::optional<PodRange>({1, 10}) : std::nullopt;
    case Code(LaneMode::X16):
      return group == 0 ? std::optional<PodRange>({1, 16}) : std::nullopt;
    case Code(LaneMode::X8):
      if (group == 0) return PodRange{1, 8};
      if (group == 2) return PodRange{9, 16};
      return std::nullopt;
    case Code(LaneMode::X1):
    case Code(LaneMode::X2):
    case Code(LaneMode::X4):
    case Code(LaneMode::X1AndX2):
    case Code(LaneMode::X1AndX4):
      return PodRange{4 * group + 1, 4 * group + 4};
    default:
      return std::nullopt;
  }
}
