#pragma once
// "vxhost demo": the guided tour a newcomer watches. The host starts the add-in on the
// first module, adds the others, reads the probe's identity and the Properties document,
// applies a changed setup and reads it back, finds the probe again, saves the
// configuration to a file and restores it into a new instance, and terminates.
#include "tools/vxhost/BenchSession.h"

namespace vxhost {

// 0 when every step answered as expected, else 1.
int RunDemo(BenchSession& session, Console& console);

// The demo's changed setup: 4x lanes on every group, each group's lanes fed by its own four
// probe channels, and one packet event on recognizer 0 of group W driving Trigger Out.
// Empty when the document does not have the form the add-in writes.
VxString ChangedSetup(const VxString& properties);

}  // namespace vxhost
