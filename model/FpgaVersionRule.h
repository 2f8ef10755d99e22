#pragma once
// Which FPGA update files fit a probe, and where the bits of one are: the version
// descriptions of the FPGA folder whose probe type and board revision are the probe's, and
// the bits file beside them. The Update FPGA page keeps the rule of its last search (the
// folder and the probe it was made for) and updates by it; the "UpdateFpga" command reads
// one description by the same rule.
#include <cstdint>
#include <vector>

#include "model/CvxTamberFpga.h"
#include "platform/Text.h"

class FpgaVersionRule {
 public:
  FpgaVersionRule() = default;
  // folder: the FPGA folder, empty when the registry does not name the add-in folder.
  FpgaVersionRule(VxString folder, int32_t probeKind, int32_t boardRev);

  const VxString& Folder() const { return folder_; }
  int32_t ProbeKind() const { return probeKind_; }
  int32_t BoardRev() const { return boardRev_; }

  bool Fits(const CvxTamberFpga& record) const;
  // The folder, a backslash and the record's bits file.
  VxString BitsPath(const CvxTamberFpga& record) const;
  // The fitting versions, sorted by description file name, highest first (case-sensitive).
  std::vector<CvxTamberFpga> FindVersions() const;
  // One description file of the folder, by its plain name; false unless it reads and fits.
  bool ReadVersion(VxStringView versionFile, CvxTamberFpga& record) const;

 private:
  VxString folder_;
  int32_t probeKind_ = 0;
  int32_t boardRev_ = 0;
};
