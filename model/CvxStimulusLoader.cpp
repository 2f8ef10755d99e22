#include "model/CvxStimulusLoader.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "model/CvxProbeBus.h"
#include "model/CvxTamberBModel.h"
#include "model/GroupLayout.h"
#include "model/LaneTables.h"
#include "model/NumberText.h"
#include "model/ProbeRegisters.h"
#include "platform/DisplayPath.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

constexpr const char16_t* kProgressText = u"Loading Stimulus Data ...";
constexpr const char16_t* kCannotOpen = u"Unable to open the stimulus data file at:\n\n  %s\n";
constexpr char kCommentMark = '#';
constexpr std::string_view kPhysicalLaneToken = "PHY";

// Default file names by LaneMode; the mixed modes carry the narrow link on the odd groups.
constexpr std::array<const char16_t*, kLaneModeCount> kDefaultFiles = {
    u"x1StimData.txt",  u"x2StimData.txt",  u"x4StimData.txt", u"x8StimData.txt",
    u"x12StimData.txt", u"x16StimData.txt", u"x2StimData.txt", u"x4StimData.txt",
};
constexpr const char16_t* kNarrowLinkFile = u"x1StimData.txt";

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Token `index` of the line (from 0); false when the line has fewer. Nothing is copied.
bool NthToken(std::string_view line, size_t index, std::string_view& token) {
  size_t i = 0;
  for (size_t n = 0;; ++n) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i == line.size()) return false;
    const size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (n == index) {
      token = line.substr(start, i - start);
      return true;
    }
  }
}

bool IsSymbolLine(std::string_view line) {
  std::string_view first;
  return NthToken(line, 0, first) && first[0] != kCommentMark;
}

// Hexadecimal as far as it reads (an optional 0x first), keeping the low 8 bits.
uint8_t HexValue(std::string_view token) {
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) token.remove_prefix(2);
  uint8_t value = 0;
  for (char c : token) {
    const int digit = HexDigitValue(static_cast<unsigned char>(c));
    if (digit < 0) break;
    value = static_cast<uint8_t>(value << 4 | digit);
  }
  return value;
}

}  // namespace

CvxStimulusLoader::CvxStimulusLoader(CvxTamberBModel& model) : model_(model) {}

VxString CvxStimulusLoader::FilePath(int32_t group) const {
  const CvxTamberSetup& setup = model_.Setup();
  VxString path = setup.GetStimulusFile(group);
  if (!path.empty()) return path;
  const uint32_t laneMode = setup.GetLaneMode();
  const VxString folder = model_.StimulusFolder();
  if (folder.empty() || laneMode >= kDefaultFiles.size()) return VxString();
  const bool mixed = laneMode == Code(LaneMode::X1AndX2) || laneMode == Code(LaneMode::X1AndX4);
  return folder + u'\\' + (mixed && group % 2 == 1 ? kNarrowLinkFile : kDefaultFiles[laneMode]);
}

void CvxStimulusLoader::SymbolBytes(std::string_view token, int physicalLane, uint8_t& value,
                                    uint8_t& control) const {
  control = 0;
  if (token == kPhysicalLaneToken) {
    value = LaneCode(physicalLane);
    return;
  }
  for (const auto& [name, code] : model_.Symbols()) {
    if (std::equal(name.begin(), name.end(), token.begin(), token.end(),
                   [](char16_t a, char b) { return a == static_cast<unsigned char>(b); })) {
      value = code;
      control = 1;
      return;
    }
  }
  value = HexValue(token);
}

bool CvxStimulusLoader::BuildLaneImage(platform::TextFileReader& file, size_t lane, int physicalLane,
                                       std::vector<uint8_t>& image) const {
  image.clear();
  if (!file.Rewind()) return false;
  std::string line;
  while (file.ReadLine(line)) {
    if (!IsSymbolLine(line)) continue;
    std::string_view token;
    if (!NthToken(line, lane, token) || image.size() + 2 > kMaxImageBytes) return false;
    uint8_t value = 0;
    uint8_t control = 0;
    SymbolBytes(token, physicalLane, value, control);
    image.push_back(value);
    image.push_back(control);
  }
  return true;
}

bool CvxStimulusLoader::WriteLaneImage(int physicalLane, const std::vector<uint8_t>& image) {
  CvxProbeBus& bus = model_.Bus();
  const int32_t module = bus.PrimaryModule();
  const bool high = physicalLane >= 8;
  const uint8_t dataRegister = high ? probe_reg::StimulusDataHigh : probe_reg::StimulusDataLow;
  for (size_t offset = 0; offset < image.size(); offset += kBlockBytes) {
    const size_t length = std::min(kBlockBytes, image.size() - offset);
    if (!bus.RawWrite(module, dataRegister, std::span(image).subspan(offset, length))) return false;
  }
  const auto lastIndex = static_cast<uint16_t>(image.size() / 2 - 1);
  return bus.Write16(module, high ? probe_reg::StimulusLastHigh : probe_reg::StimulusLastLow, lastIndex);
}

bool CvxStimulusLoader::LoadGroup(platform::TextFileReader& file, int32_t group, int32_t& lanesDone) {
  const CvxTamberSetup& setup = model_.Setup();
  CvxProbeBus& bus = model_.Bus();
  bool failed = false;
  bool cancelled = false;  // the load cannot be stopped
  std::vector<uint8_t> image;
  image.reserve(kMaxImageBytes);
  for (int32_t k = 0; k < LogicalLaneCount(setup, group); ++k) {
    const uint32_t lane = setup.GetMuxValue(group, k);
    if (lane >= kPhysicalLaneCount) break;
    const int p = static_cast<int>(lane);
    const uint8_t select = p < 8 ? probe_reg::StimulusSelectLow : probe_reg::StimulusSelectHigh;
    if (!bus.VerifiedWrite8(bus.PrimaryModule(), select, static_cast<uint8_t>(1u << LaneBitPosition(p))))
      return false;
    if (!failed)
      failed = !BuildLaneImage(file, static_cast<size_t>(k), p, image) || !WriteLaneImage(p, image);
    model_.AddIn().UpdateProgress(kProgressText, ++lanesDone, cancelled);
  }
  return !failed;
}

bool CvxStimulusLoader::Load() {
  if (model_.BoardRev() == 0) return true;
  const CvxTamberSetup& setup = model_.Setup();
  const int step = GroupStepOf(setup);
  int32_t totalLanes = 0;
  for (int32_t g = 0; g < kGroupCount; g += step)
    if (model_.GroupModule(g) != 0) totalLanes += LogicalLaneCount(setup, g);
  CvxProbeAddInBase& addIn = model_.AddIn();
  addIn.BeginProgress(0, kProgressText, 0, totalLanes);
  bool loaded = true;
  int32_t lanesDone = 0;
  for (int32_t g = 0; g < kGroupCount; g += step) {
    if (model_.GroupModule(g) == 0) continue;
    const VxString path = FilePath(g);
    platform::TextFileReader file;
    if (!file.Open(path)) {
      // A missing file stops the loading, but the setup goes on.
      addIn.ShowMessage(MessageSeverity::Error, FormatText(kCannotOpen, platform::DisplayPath(path)));
      break;
    }
    if (!LoadGroup(file, g, lanesDone)) {
      loaded = false;
      break;
    }
  }
  bool cancelled = false;
  addIn.EndProgress(cancelled);
  return loaded;
}
