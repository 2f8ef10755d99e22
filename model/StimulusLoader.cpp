/*
 * Reads stimulus files and writes them lane by lane into the probe. Load walks the groups in steps
 * of the lane layout: FileOf supplies the parsed file, from files_ or through Read, Refusal checks
 * it against the lanes from GroupLanes, and LoadGroup builds the images that WriteLaneImage sends.
 * The counter loads_ ties this together: it marks the files the current load has used, and Load
 * drops the others at its end.
 */
#include "model/StimulusLoader.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "model/CvxTamberBModel.h"
#include "model/GroupLayout.h"
#include "model/LaneTables.h"
#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "platform/DisplayPath.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/TextNumbers.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

constexpr const char16_t* kProgressText = u"Loading Stimulus Data ...";
constexpr const char16_t* kCannotOpen = u"Unable to open the stimulus data file at:\n\n  %s\n";
constexpr const char16_t* kRefusedLine =
    u"Unable to load the stimulus data file at:\n\n  %s\n\nLine %d: %s.\n";
constexpr const char16_t* kRefusedFile = u"Unable to load the stimulus data file at:\n\n  %s\n\n%s.\n";
constexpr const char16_t* kNoSymbols = u"The file holds no symbol line";
constexpr const char16_t* kLineTooLong = u"the line is longer than 4096 characters";
constexpr const char16_t* kTooManySymbols =
    u"more than 2048 symbol lines (a lane holds at most 2048 symbols)";
constexpr const char16_t* kTooFewTokens = u"the line has %d symbols, the group loads %d lanes";
constexpr char kCommentMark = '#';
constexpr std::string_view kPhysicalLaneToken = "PHY";

// Default file names by LaneMode; the mixed modes carry the narrow link on the odd groups.
constexpr std::array<const char16_t*, kLaneModeCount> kDefaultFiles = {
    u"x1StimData.txt",  u"x2StimData.txt",  u"x4StimData.txt", u"x8StimData.txt",
    u"x12StimData.txt", u"x16StimData.txt", u"x2StimData.txt", u"x4StimData.txt",
};
constexpr const char16_t* kNarrowLinkFile = u"x1StimData.txt";

// The carriage return counts as a separator, so one left at a line's end never becomes part of a
// token.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Token `index` of the line (from 0); false when the line has fewer. Nothing is copied.
bool NthToken(std::string_view line, size_t index, std::string_view& token) {
  size_t i = 0;
  // The loop ends through its returns: each pass consumes one token. For "A B" and index 1, the
  // first pass skips A and the second returns B, as a view that is valid as long as the line's
  // text.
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

}  // namespace

StimulusLoader::StimulusLoader(CvxTamberBModel& model) : model_(model) {}

VxString StimulusLoader::DefaultFileName(int32_t group) const {
  const uint32_t laneMode = model_.Setup().GetLaneMode();
  if (laneMode >= kDefaultFiles.size()) return VxString();
  const bool mixed = laneMode == Code(LaneMode::X1AndX2) || laneMode == Code(LaneMode::X1AndX4);
  // In mode X1AndX4 group 0 gets x4StimData.txt and group 1 gets x1StimData.txt.
  return mixed && group % 2 == 1 ? kNarrowLinkFile : kDefaultFiles[laneMode];
}

VxString StimulusLoader::FilePath(int32_t group) const {
  VxString path = model_.Setup().GetStimulusFile(group);
  if (!path.empty()) return path;
  const VxString folder = model_.StimulusFolder();
  const VxString name = DefaultFileName(group);
  // If either part is missing the path is empty, not a bare folder or a name relative to the
  // current directory.
  return folder.empty() || name.empty() ? VxString() : folder + u'\\' + name;
}

StimulusLoader::Symbol StimulusLoader::SymbolOf(std::string_view token) const {
  // Names are tried before hexadecimal, so a name made of hexadecimal digits is not taken for
  // data. The 0 here is a placeholder: LoadGroup puts in the lane code once the lane is known.
  if (token == kPhysicalLaneToken) return {0, SymbolKind::PhysicalLane};
  for (const auto& [name, code] : model_.Symbols()) {
    // This form of std::equal compares the lengths too, so a mere prefix does not match. The cast
    // keeps bytes above 127 from turning negative where char is signed.
    if (std::equal(name.begin(), name.end(), token.begin(), token.end(),
                   [](char16_t a, char b) { return a == static_cast<unsigned char>(b); })) {
      return {code, SymbolKind::Control};
    }
  }
  return {ReadHexLowByte(token), SymbolKind::Data};
}

void StimulusLoader::Read(StimulusFile& file) const {
  platform::TextFileReader reader(kMaxLineBytes);
  file.opened = reader.Open(file.path);
  if (!file.opened) return;
  std::string line;
  uint64_t number = 0;
  bool inComment = false;  // in the rest of a comment line longer than the bound
  bool inBlanks = false;   // in a line longer than the bound whose pieces so far hold no token
  while (reader.ReadLine(line)) {
    const bool cut = reader.LineCut();
    if (inComment) {
      // The first piece that is not cut ends the comment line, and the next piece read starts a
      // new one.
      inComment = cut;
      continue;
    }
    const bool continued = inBlanks;
    // Further pieces of a long line are not counted, so the number stays that of the line in the
    // file.
    if (!continued) ++number;
    std::string_view first;
    const bool hasToken = NthToken(line, 0, first);
    inBlanks = !hasToken && cut;
    if (!hasToken) continue;
    if (first[0] == kCommentMark) {
      inComment = cut;
      continue;
    }
    // A token in a cut piece, or after pieces of blanks, belongs to a line over the bound.
    // Overlong comments and lines of blanks alone never get here and are passed over.
    if (cut || continued) {
      file.badLine = number;
      file.badReason = kLineTooLong;
      return;
    }
    if (file.lines.size() == kMaxSymbolLines) {
      file.badLine = number;
      file.badReason = kTooManySymbols;
      return;
    }
    SymbolLine& symbols = file.lines.emplace_back();
    symbols.number = number;
    std::string_view token;
    // Tokens after the sixteenth are ignored, which keeps the index inside the symbols array.
    while (symbols.tokens < kMaxLanes && NthToken(line, symbols.tokens, token))
      symbols.symbols[symbols.tokens++] = SymbolOf(token);
  }
}

// The reference points into files_, so a later call that adds a file can invalidate it. Within one
// load a file is reused even if its stamp has changed, so groups that share it get the same
// content.
StimulusLoader::StimulusFile& StimulusLoader::FileOf(const VxString& path) {
  // The stamp is taken before the reading, so that a change made during it can still show up as a
  // different stamp at the cable check.
  const platform::FileStamp stamp = platform::StampOf(platform::NativePath(path));
  auto found =
      std::find_if(files_.begin(), files_.end(), [&](const StimulusFile& f) { return f.path == path; });
  // A file is read once per load; the cable check takes it as the apply before it read it.
  const bool fresh =
      found == files_.end() || (found->load != loads_ && !(model_.CheckingCable() && found->stamp == stamp));
  if (!fresh) {
    // Marks the file as used by this load; without it the cleanup at the end of Load would drop
    // it.
    found->load = loads_;
    return *found;
  }
  StimulusFile& file = found == files_.end() ? files_.emplace_back() : *found;
  // Starting from an empty record also clears the messages already said, so a file read again can
  // report its refusal again.
  file = StimulusFile{};
  file.path = path;
  file.stamp = stamp;
  file.load = loads_;
  Read(file);
  return file;
}

std::vector<int> StimulusLoader::GroupLanes(int32_t group) const {
  const CvxTamberSetup& setup = model_.Setup();
  std::vector<int> lanes;
  // The bound of kMaxLanes matters to LoadGroup, which uses the position in this list as an index
  // into a line's symbols.
  for (int32_t k = 0; k < LogicalLaneCount(setup, group) && lanes.size() < kMaxLanes; ++k) {
    const uint32_t lane = setup.GetMuxValue(group, k);
    // A logical lane without a physical lane ends the group's lanes.
    if (lane >= kPhysicalLaneCount) break;
    lanes.push_back(static_cast<int>(lane));
  }
  return lanes;
}

VxString StimulusLoader::Refusal(const StimulusFile& file, size_t lanes) const {
  // Short lines are tested before badReason because the stored lines all come before the line that
  // stopped the reading; the message thus names the first bad line. Lines of 4 tokens pass for a
  // group of 4 lanes and fail for one of 8.
  for (const SymbolLine& line : file.lines) {
    if (line.tokens < lanes) {
      const VxString reason = FormatText(kTooFewTokens, line.tokens, lanes);
      return FormatText(kRefusedLine, platform::DisplayPath(file.path), line.number, reason);
    }
  }
  if (file.badReason)
    return FormatText(kRefusedLine, platform::DisplayPath(file.path), file.badLine, file.badReason);
  if (file.lines.empty()) return FormatText(kRefusedFile, platform::DisplayPath(file.path), kNoSymbols);
  return VxString();
}

bool StimulusLoader::WriteLaneImage(int physicalLane, const std::vector<uint8_t>& image) {
  ProbeBus& bus = model_.Bus();
  const int32_t module = bus.PrimaryModule();
  const bool high = physicalLane >= 8;
  const uint8_t dataRegister = high ? probe_reg::StimulusDataHigh : probe_reg::StimulusDataLow;
  // An image of 600 bytes goes out as blocks of 256, 256 and 88.
  for (size_t offset = 0; offset < image.size(); offset += kBlockBytes) {
    const size_t length = std::min(kBlockBytes, image.size() - offset);
    if (!bus.RawWrite(module, dataRegister, std::span(image).subspan(offset, length))) return false;
  }
  // The image must not be empty, or the subtraction would wrap; Refusal has already turned away
  // files without symbol lines. 4096 bytes give a last index of 2047.
  const auto lastIndex = static_cast<uint16_t>(image.size() / 2 - 1);
  return bus.Write16(module, high ? probe_reg::StimulusLastHigh : probe_reg::StimulusLastLow, lastIndex);
}

bool StimulusLoader::LoadGroup(const StimulusFile& file, const std::vector<int>& lanes, int32_t& lanesDone) {
  ProbeBus& bus = model_.Bus();
  bool cancelled = false;  // the load cannot be stopped
  std::vector<uint8_t> image;
  image.reserve(kMaxImageBytes);
  for (size_t k = 0; k < lanes.size(); ++k) {
    const int p = lanes[k];
    // The lanes of a half share one data register, so the lane is selected, by a single bit,
    // before its data is written.
    const uint8_t select = p < 8 ? probe_reg::StimulusSelectLow : probe_reg::StimulusSelectHigh;
    if (!bus.VerifiedWrite8(bus.PrimaryModule(), select, static_cast<uint8_t>(1u << LaneBitPosition(p))))
      return false;
    image.clear();
    for (const SymbolLine& line : file.lines) {
      // Refusal has made sure that the line has a token for this lane.
      const Symbol symbol = line.symbols[k];
      // The lane code is filled in here, not while reading, because groups with different lanes
      // can share one parsed file. A control symbol of value 0xBC becomes the bytes 0xBC, 1.
      image.push_back(symbol.kind == SymbolKind::PhysicalLane ? LaneCode(p) : symbol.value);
      image.push_back(symbol.kind == SymbolKind::Control ? 1 : 0);
    }
    if (!WriteLaneImage(p, image)) return false;
    model_.AddIn().UpdateProgress(kProgressText, ++lanesDone, cancelled);
  }
  return true;
}

bool StimulusLoader::Load() {
  // Board revision 0 counts as success: nothing is loaded, no progress is shown and the kept files
  // stay.
  if (model_.BoardRev() == 0) return true;
  // Advanced before the first FileOf call, so that files from the previous load count as old.
  ++loads_;
  const CvxTamberSetup& setup = model_.Setup();
  const int step = GroupStepOf(setup);
  // An upper bound for the progress: a group whose lanes end early in GroupLanes takes fewer
  // steps.
  int32_t totalLanes = 0;
  for (int32_t g = 0; g < kGroupCount; g += step)
    if (model_.Connections().GroupModule(g) != 0) totalLanes += LogicalLaneCount(setup, g);
  CvxProbeAddInBase& addIn = model_.AddIn();
  addIn.BeginProgress(0, kProgressText, 0, totalLanes);
  bool loaded = true;
  int32_t lanesDone = 0;
  for (int32_t g = 0; g < kGroupCount; g += step) {
    if (model_.Connections().GroupModule(g) == 0) continue;
    const VxString path = FilePath(g);
    StimulusFile& file = FileOf(path);
    const std::vector<int> lanes = GroupLanes(g);
    // Without the add-in folder no path is known: the message names the file looked for.
    const VxString refusal =
        file.opened
            ? Refusal(file, lanes.size())
            : FormatText(kCannotOpen, platform::DisplayPath(path.empty() ? DefaultFileName(g) : path));
    if (!refusal.empty()) {
      // A file that cannot be loaded stops the loading, but the setup goes on; the cable
      // check after an apply does not say it again.
      if (std::find(file.said.begin(), file.said.end(), refusal) == file.said.end()) {
        addIn.ShowMessage(MessageSeverity::Error, refusal);
        file.said.push_back(refusal);
      }
      // The result stays true here; it turns false when a lane select or a data write fails.
      break;
    }
    if (!LoadGroup(file, lanes, lanesDone)) {
      loaded = false;
      break;
    }
  }
  // remove_if, not std::erase_if: clang 14 writes the source path of a lambda that erase_if
  // wraps in a reference_wrapper into the debug information unmapped by -ffile-prefix-map.
  files_.erase(std::remove_if(files_.begin(), files_.end(),
                              [this](const StimulusFile& f) { return f.load != loads_; }),
               files_.end());
  bool cancelled = false;
  // Failures above leave the loop with break instead of returning, so the progress begun is ended
  // on those paths too.
  addIn.EndProgress(cancelled);
  return loaded;
}
