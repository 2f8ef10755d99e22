#pragma once
// What vxhost knows of the add-ins tree of the simulated install, read with its own code
// rather than the add-in's, so that the demo and the upkeep commands check what the add-in
// makes of the same files from outside.
#include <cstdint>
#include <string>
#include <vector>

namespace vxhost {

// One version description ("*.ver") of the FPGA folder: five lines, the version text (a
// word, then major.minor), "ProbeType n", "BoardRev n", the release text and the bits file.
struct FpgaVersion {
  std::string descriptionFile;
  std::string versionText;
  int probeType = -1;
  int boardRev = -1;
  std::string releaseFile;
  std::string bitsFile;
};

// The FPGA folder below an add-ins folder, in the system's form, as a person reads it.
std::string FpgaFolder(const std::string& addIns);

// The descriptions for a probe type and board revision whose two file names lie inside the
// folder, highest description file name first (the order in which the add-in offers them).
std::vector<FpgaVersion> FpgaVersionsFor(const std::string& addIns, int probeType, int boardRev);

// The lines of a version's release text; empty when the file is missing.
std::vector<std::string> ReleaseLines(const std::string& addIns, const FpgaVersion& version);

// "1.07" of "V7108 1.07"; empty when the text holds no major.minor after its first word.
std::string VersionNumber(const std::string& versionText);

// The version word the probe stores for a version text (major in the high byte), 0 when
// the text holds no version.
uint16_t VersionWord(const std::string& versionText);

}  // namespace vxhost
