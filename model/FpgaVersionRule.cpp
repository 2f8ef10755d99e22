#include "model/FpgaVersionRule.h"

#include <algorithm>
#include <utility>

#include "platform/Files.h"

FpgaVersionRule::FpgaVersionRule(VxString folder, int32_t probeKind, int32_t boardRev)
    : folder_(std::move(folder)), probeKind_(probeKind), boardRev_(boardRev) {}

bool FpgaVersionRule::Fits(const CvxTamberFpga& record) const {
  return record.ProbeType() == probeKind_ && record.BoardRev() == boardRev_;
}

VxString FpgaVersionRule::BitsPath(const CvxTamberFpga& record) const {
  return folder_ + u'\\' + record.BitsFile();
}

std::vector<CvxTamberFpga> FpgaVersionRule::FindVersions() const {
  std::vector<CvxTamberFpga> versions;
  if (folder_.empty()) return versions;
  for (const VxString& name : platform::FindFiles(folder_ + u"\\*.ver")) {
    CvxTamberFpga record;
    if (ReadFpgaVersionFile(folder_, name, record) && Fits(record)) versions.push_back(record);
  }
  std::sort(versions.begin(), versions.end(),
            [](const CvxTamberFpga& a, const CvxTamberFpga& b) { return a.VersionFile() > b.VersionFile(); });
  return versions;
}

bool FpgaVersionRule::ReadVersion(VxStringView versionFile, CvxTamberFpga& record) const {
  return !folder_.empty() && IsPlainFileName(versionFile) &&
         ReadFpgaVersionFile(folder_, versionFile, record) && Fits(record);
}
