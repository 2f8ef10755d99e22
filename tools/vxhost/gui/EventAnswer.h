#pragma once
// What a person types into the host's packet event editor (at vxhost's prompt or in the host
// window's editor dialog), turned into the editor's answer: an "Event" description named as typed and a
// "PatternData" description with the pattern bytes and their mask.
#include <optional>
#include <string>

#include "sim/host/HostRecord.h"

namespace vxhost {

// An empty name cancels (nullopt, no error). value and mask are hexadecimal bytes, blanks
// allowed; the pattern's bytes beyond the mask (all of them for an empty mask) compare every
// bit. Bad hexadecimal, half a byte or a mask longer than the pattern gives nullopt and a
// one-line reason.
std::optional<sim::EventSelection> EventSelectionFrom(const std::string& name, const std::string& value,
                                                      const std::string& mask, std::string& error);

}  // namespace vxhost
