#pragma once
// The display tables the MUX and Events pages share: which groups a layout uses, which
// probe channels belong to a group, which channels a group's lanes may take, and which
// analyzer pods carry a group.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CvxTamberSetup;

// A set of probe channels (codes 0..15, "A".."Q" in name order), bit c for channel c.
using ChannelSet = uint16_t;

// The groups the setup's cable and PhysMode use, in group order, whatever their lane counts.
std::vector<int> GroupsOfLayout(uint32_t cableType, uint32_t physMode);
// The groups the analyzer lists offer: those of the layout whose lane count is above 0.
std::vector<int> GroupsInUse(const CvxTamberSetup& setup);
bool GroupInUse(const CvxTamberSetup& setup, int group);

// The channels wired to a group in a layout; none for a group the layout does not use.
ChannelSet GroupChannels(uint32_t cableType, uint32_t physMode, int group);
// What a lane list of the group offers: the channels of every group sharing its reference
// clock, or in the mixed lane modes only its own.
ChannelSet AvailableChannels(const CvxTamberSetup& setup, int group);
// What the lane lists of each group offer, by group.
std::array<ChannelSet, 4> OfferedChannels(const CvxTamberSetup& setup);
// Drops every lane assignment of every group that lies beyond its lane count or names a
// channel the group can no longer take.
void RecheckLaneAssignments(CvxTamberSetup& setup);
// Drops only the assignments within a group's lane count that name a channel the group can no
// longer take: a lane beyond the count is programmed nowhere and keeps its channel, so that a
// wider layout chosen again shows it as the user left it.
void DropUnofferedLaneAssignments(CvxTamberSetup& setup);

// The code of a channel letter ("A".."N", "P", "Q"); empty for any other character.
std::optional<uint32_t> ChannelOfLetter(char16_t letter);
// The letter of a channel code; 0 for a code of 16 or more.
char16_t LetterOfChannel(uint32_t channel);

// The analyzer pods (1-based, inclusive) that carry a group in a lane mode.
struct PodRange {
  int first;
  int last;
};
std::optional<PodRange> PodsOfGroup(uint32_t laneMode, int group);
