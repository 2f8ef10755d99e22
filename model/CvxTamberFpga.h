#pragma once
// CvxTamberFpga: the record of one FPGA update that the version description files offer, and
// the reading of those files from the FPGA folder.
//
// A version description ("*.ver") has five lines: the version text (a first word, then
// major.minor), "ProbeType %d", "BoardRev %d", the release text file name and the bits file
// name, both inside the FPGA folder. Missing lines read as empty; a ProbeType or BoardRev
// line that does not parse counts as 255.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/PlainFileName.h"
#include "platform/Text.h"

class CvxTamberFpga {
 public:
  CvxTamberFpga();
  ~CvxTamberFpga();
  CvxTamberFpga(const CvxTamberFpga& other);
  CvxTamberFpga& operator=(const CvxTamberFpga& other);

  void SetProbeType(int32_t probeType);
  void SetBoardRev(int32_t boardRev);
  void SetVersionFile(const VxString& name);
  void SetVersionText(const VxString& text);
  void SetBitsFile(const VxString& name);
  void SetReleaseTextFile(const VxString& name);

  int32_t ProbeType() const;
  int32_t BoardRev() const;
  const VxString& VersionFile() const;
  const VxString& VersionText() const;
  const VxString& BitsFile() const;
  const VxString& ReleaseTextFile() const;

 private:
  struct Fields;
  std::unique_ptr<Fields> fields_;
};

// "%*s%d.%d": a first word, then major.minor; false unless both numbers were read.
bool ParseFpgaVersionText(VxStringView text, int32_t& major, int32_t& minor);

// The 16-bit version word of a version text (major high byte, minor low byte), 0 when the
// text holds no version.
uint16_t FpgaVersionWord(VxStringView text);

// Release text and bits file names must name a file inside the FPGA folder (IsPlainFileName).

// Reads one description file of the folder into a record; false when it cannot be opened,
// is empty, has a line longer than 1024 characters, or names a file outside the folder.
bool ReadFpgaVersionFile(VxStringView folder, VxStringView fileName, CvxTamberFpga& record);

// The versions of the folder for a probe kind and board revision, as FpgaVersionRule finds
// them (model/FpgaVersionRule.h).
std::vector<CvxTamberFpga> FindFpgaVersions(VxStringView folder, int32_t probeKind, int32_t boardRev);

// The release text of a record: its lines, each followed by "\r\n"; empty when the file is
// missing or empty. At most kMaxReleaseTextBytes of the file are shown; a longer text ends
// with a line that says it was cut there.
constexpr size_t kMaxReleaseTextBytes = size_t{1} << 20;
VxString ReadFpgaReleaseText(VxStringView folder, const CvxTamberFpga& record);
