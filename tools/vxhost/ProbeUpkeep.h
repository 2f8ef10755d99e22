#pragma once
// The shell's commands for the probe's upkeep, as the add-in's Update FPGA page, Stimulus
// page and built-in self test dialog would drive it: the FPGA versions of the simulated
// install and an update, loading the stimulus data, and the self test with its counters.
#include <string>
#include <vector>

#include "tools/vxhost/BenchSession.h"

namespace vxhost {

enum class CommandStatus : int;  // CommandShell.h

class ProbeUpkeep {
 public:
  ProbeUpkeep(BenchSession& session, Console& console) : session_(session), console_(console) {}

  // fpga list | fpga update VERSION
  CommandStatus Fpga(const std::vector<std::string>& words);
  // stimulus load
  CommandStatus Stimulus(const std::vector<std::string>& words);
  // bist start | bist read | bist stop
  CommandStatus Bist(const std::vector<std::string>& words);

 private:
  CommandStatus ListVersions();
  CommandStatus UpdateVersion(const std::string& version);
  // Sets one field of the setup section ("StimOutMode", "AcqMode") through the Properties
  // document and SetProperties; the previous value comes back in previous.
  CommandStatus SetSetupMode(const std::string& key, int value, int* previous);
  CommandStatus ReadCounters();

  BenchSession& session_;
  Console& console_;
  int acqModeBeforeBist_ = 0;
};

}  // namespace vxhost
