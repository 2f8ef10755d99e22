#pragma once
// The add-in's dialog templates and pictures by number, with the title each window carries.
// Pages and dialogs are built in code; the numbers name them as the rest of the system does.
#include <cstdint>

struct DialogTemplate {
  int32_t id;
  const char16_t* title;
};

namespace dialog_template {
inline constexpr DialogTemplate kBistDialog = {9000, u"Built-In Self Test"};
inline constexpr DialogTemplate kDebugTab = {9001, u"Debug"};
inline constexpr DialogTemplate kEventsTab = {9002, u"Events"};
inline constexpr DialogTemplate kListMuxTab = {9004, u"MUX"};
inline constexpr DialogTemplate kSertDialog = {9005, u"Symbol Error Rate Test"};
inline constexpr DialogTemplate kSetupTab = {9006, u"Setup"};
inline constexpr DialogTemplate kUpdateTab = {9007, u"Update FPGA"};
inline constexpr DialogTemplate kComboMuxTab = {8100, u"MUX"};
inline constexpr DialogTemplate kStimulusTab = {8101, u"Stimulus"};
}  // namespace dialog_template

// The start / stop pictures of the link test dialogs.
namespace picture_id {
inline constexpr int32_t kStartSert = 8071;
inline constexpr int32_t kStopSert = 8072;
inline constexpr int32_t kStartBist = 8073;
inline constexpr int32_t kStopBist = 8074;
}  // namespace picture_id
