#include "model/CvxTamberFpga.h"

#include <algorithm>
#include <string>

#include "model/FpgaVersionRule.h"
#include "platform/Files.h"
#include "platform/TextNumbers.h"

namespace {

constexpr int32_t kUnparsed = 255;
constexpr int kDescriptionLines = 5;
// A description line is a version, a keyword and number, or a file name.
constexpr size_t kMaxDescriptionLineBytes = 1024;
constexpr size_t kMaxReleaseLineBytes = 4096;  // longer lines are read in pieces
constexpr const char16_t* kReleaseTextCut = u"[The release text is cut here: it is longer than 1 MiB.]\r\n";

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

void SkipSpaces(VxStringView text, size_t& i) {
  while (i < text.size() && IsSpace(text[i])) ++i;
}

// "Keyword %d": the keyword at the start of the line, then a number.
int32_t KeywordNumber(VxStringView line, VxStringView keyword) {
  if (line.substr(0, keyword.size()) != keyword) return kUnparsed;
  size_t i = keyword.size();
  int32_t value = 0;
  return ReadFormattedDecimal(line, i, value) ? value : kUnparsed;
}

VxString JoinPath(VxStringView folder, VxStringView name) {
  VxString path(folder);
  path += u'\\';
  path += name;
  return path;
}

}  // namespace

struct CvxTamberFpga::Fields {
  int32_t probeType = 1;
  int32_t boardRev = 0;
  VxString versionFile;
  VxString versionText;
  VxString bitsFile;
  VxString releaseTextFile;
};

CvxTamberFpga::CvxTamberFpga() : fields_(std::make_unique<Fields>()) {}
CvxTamberFpga::~CvxTamberFpga() = default;
CvxTamberFpga::CvxTamberFpga(const CvxTamberFpga& other)
    : fields_(std::make_unique<Fields>(*other.fields_)) {}

CvxTamberFpga& CvxTamberFpga::operator=(const CvxTamberFpga& other) {
  if (this != &other) *fields_ = *other.fields_;
  return *this;
}

void CvxTamberFpga::SetProbeType(int32_t probeType) { fields_->probeType = probeType; }
void CvxTamberFpga::SetBoardRev(int32_t boardRev) { fields_->boardRev = boardRev; }
void CvxTamberFpga::SetVersionFile(const VxString& name) { fields_->versionFile = name; }
void CvxTamberFpga::SetVersionText(const VxString& text) { fields_->versionText = text; }
void CvxTamberFpga::SetBitsFile(const VxString& name) { fields_->bitsFile = name; }
void CvxTamberFpga::SetReleaseTextFile(const VxString& name) { fields_->releaseTextFile = name; }

int32_t CvxTamberFpga::ProbeType() const { return fields_->probeType; }
int32_t CvxTamberFpga::BoardRev() const { return fields_->boardRev; }
const VxString& CvxTamberFpga::VersionFile() const { return fields_->versionFile; }
const VxString& CvxTamberFpga::VersionText() const { return fields_->versionText; }
const VxString& CvxTamberFpga::BitsFile() const { return fields_->bitsFile; }
const VxString& CvxTamberFpga::ReleaseTextFile() const { return fields_->releaseTextFile; }

bool ParseFpgaVersionText(VxStringView text, int32_t& major, int32_t& minor) {
  size_t i = 0;
  SkipSpaces(text, i);
  const size_t word = i;
  while (i < text.size() && !IsSpace(text[i])) ++i;
  if (i == word) return false;
  if (!ReadFormattedDecimal(text, i, major)) return false;
  if (i >= text.size() || text[i] != u'.') return false;
  ++i;
  return ReadFormattedDecimal(text, i, minor);
}

uint16_t FpgaVersionWord(VxStringView text) {
  int32_t major = 0;
  int32_t minor = 0;
  if (!ParseFpgaVersionText(text, major, minor)) return 0;
  return static_cast<uint16_t>((major & 0xFF) << 8 | (minor & 0xFF));
}

bool ReadFpgaVersionFile(VxStringView folder, VxStringView fileName, CvxTamberFpga& record) {
  platform::TextFileReader file(kMaxDescriptionLineBytes);
  if (!file.Open(JoinPath(folder, fileName)) || file.Length() == 0) return false;
  VxString lines[kDescriptionLines];
  std::string line;
  for (VxString& text : lines) {
    if (!file.ReadLine(line)) break;
    if (file.LineCut()) return false;
    text = WidenLatin1(line);
  }
  if (!IsPlainFileName(lines[3]) || !IsPlainFileName(lines[4])) return false;
  record.SetVersionFile(VxString(fileName));
  record.SetVersionText(lines[0]);
  record.SetProbeType(KeywordNumber(lines[1], u"ProbeType"));
  record.SetBoardRev(KeywordNumber(lines[2], u"BoardRev"));
  record.SetReleaseTextFile(lines[3]);
  record.SetBitsFile(lines[4]);
  return true;
}

std::vector<CvxTamberFpga> FindFpgaVersions(VxStringView folder, int32_t probeKind, int32_t boardRev) {
  return FpgaVersionRule(VxString(folder), probeKind, boardRev).FindVersions();
}

VxString ReadFpgaReleaseText(VxStringView folder, const CvxTamberFpga& record) {
  VxString text;
  platform::TextFileReader file(kMaxReleaseLineBytes);
  if (!file.Open(JoinPath(folder, record.ReleaseTextFile()))) return text;
  std::string line;
  // A file within the bound is shown whole, whatever its line ends; in a longer one each line
  // is counted with a CR LF, so that the cut comes at or before the bound.
  const bool whole = file.Length() <= kMaxReleaseTextBytes;
  size_t bytes = 0;
  while (file.ReadLine(line)) {
    bytes += line.size() + (file.LineCut() ? 0 : 2);
    if (!whole && bytes > kMaxReleaseTextBytes) {
      text += kReleaseTextCut;
      break;
    }
    text += WidenLatin1(line);
    if (!file.LineCut()) text += u"\r\n";
  }
  return text;
}
