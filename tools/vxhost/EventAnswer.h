#pragma once
// What a person types at the prompt when the add-in opens the host's packet event editor,
// turned into the editor's answer: an "Event" description named as typed and a
// "PatternData" description with the pattern bytes and their mask.
#include <optional>
#include <string>

#include "sim/host/HostRecord.h"

namespace vxhost {

// An empty name cancels (nullopt, no error). value and mask are hexadecimal bytes, blanks
// allowed; an empty mask compares every bit. Bad hexadecimal or a mask of another length
// gives nullopt and a one-line reason.
std::optional<sim::EventSelection> EventSelectionFrom(const std::string& name, const std::string& value,
                                                      const std::string& mask, std::string& error);

}  // namespace vxhost
