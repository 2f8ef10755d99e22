#pragma once
// "vxhost demo": the guided tour a newcomer watches. The host starts the add-in on the
// first module, adds the others, reads the probe's identity and the Properties document,
// applies a changed setup and reads it back, finds the probe again, saves the
// configuration to a file and restores it into a new instance, and terminates.
#include <cstdint>

#include "tools/vxhost/BenchSession.h"

namespace vxhost {

// 0 when every step answered as expected, else 1.
int RunDemo(BenchSession& session, Console& console);

// The demo's changed setup: the lane mode and group arrangement (4x on four groups, each
// group's lanes fed by four probe channels of its own; 12x: group W fed by twelve), and one packet event on
// recognizer 0 of group W driving Trigger Out. Empty when the document does not have the form the add-in
// writes.
VxString ChangedSetup(const VxString& properties, uint32_t laneMode);

}  // namespace vxhost
