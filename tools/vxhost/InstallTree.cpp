#include "tools/vxhost/InstallTree.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vxhost {
namespace {

namespace fs = std::filesystem;

// The files are 8-bit text; the console takes UTF-8.
std::string Latin1ToUtf8(const std::string& bytes) {
  std::string text;
  for (const unsigned char c : bytes) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

std::vector<std::string> LinesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(Latin1ToUtf8(line));
  }
  return lines;
}

// The number after "Keyword "; -1 when the line is not of that form.
int KeywordNumber(const std::string& line, const std::string& keyword) {
  const std::string prefix = keyword + " ";
  if (line.rfind(prefix, 0) != 0) return -1;
  const std::string digits = line.substr(prefix.size());
  if (digits.empty() || digits.size() > 6 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return -1;
  return std::stoi(digits);
}

// The add-in refuses only names that leave the FPGA folder: absolute, with a separator, or "..".
// An empty name stays (a missing release text reads as empty; a missing bits file stops the update).
bool IsPlainName(const std::string& name) {
  return name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// Major and minor of the text after the version text's first word.
bool ParseVersion(const std::string& versionText, int& major, int& minor) {
  const size_t space = versionText.find(' ');
  if (space == std::string::npos) return false;
  return std::sscanf(versionText.c_str() + space, " %d.%d", &major, &minor) == 2;
}

fs::path FpgaPath(const std::string& addIns) { return fs::path(addIns) / "Corvane" / "V7108" / "FPGA"; }

}  // namespace

std::string FpgaFolder(const std::string& addIns) { return FpgaPath(addIns).string(); }

std::vector<FpgaVersion> FpgaVersionsFor(const std::string& addIns, int probeType, int boardRev) {
  std::vector<FpgaVersion> versions;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(FpgaPath(addIns), error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".ver") continue;
    std::vector<std::string> lines = LinesOf(entry.path());
    if (lines.empty()) continue;
    lines.resize(5);
    const FpgaVersion version{.descriptionFile = entry.path().filename().string(),
                              .versionText = lines[0],
                              .probeType = KeywordNumber(lines[1], "ProbeType"),
                              .boardRev = KeywordNumber(lines[2], "BoardRev"),
                              .releaseFile = lines[3],
                              .bitsFile = lines[4]};
    if (IsPlainName(version.releaseFile) && IsPlainName(version.bitsFile) && version.probeType == probeType &&
        version.boardRev == boardRev)
      versions.push_back(version);
  }
  std::sort(versions.begin(), versions.end(),
            [](const FpgaVersion& a, const FpgaVersion& b) { return a.descriptionFile > b.descriptionFile; });
  return versions;
}

std::vector<std::string> ReleaseLines(const std::string& addIns, const FpgaVersion& version) {
  if (!IsPlainName(version.releaseFile)) return {};
  return LinesOf(FpgaPath(addIns) / version.releaseFile);
}

std::string VersionNumber(const std::string& versionText) {
  int major = 0;
  int minor = 0;
  if (!ParseVersion(versionText, major, minor)) return "";
  char number[16];
  std::snprintf(number, sizeof number, "%d.%02d", major & 0xFF, minor & 0xFF);
  return number;
}

uint16_t VersionWord(const std::string& versionText) {
  int major = 0;
  int minor = 0;
  if (!ParseVersion(versionText, major, minor)) return 0;
  return static_cast<uint16_t>((major & 0xFF) << 8 | (minor & 0xFF));
}

}  // namespace vxhost
