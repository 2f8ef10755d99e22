// Stimulus files through the real add-in: the input's first byte picks the lane mode, the
// rest is the mode's default stimulus file; applying a setup with Stimulus Out on loads it
// into the simulated probe on all four groups. Oracles: the calls answer without a
// contract fault; every physical lane's stimulus memory and last index are what the file
// gives, lane by lane in load order (tokens split at blanks, tabs and line ends; "#" lines
// and empty lines skipped; control symbol names, "PHY" or hexadecimal values; at most
// 2048 symbols); a file that cannot be loaded for a group (a symbol line with fewer tokens
// than the group loads lanes, a 2049th symbol line, a line that is no comment and longer
// than 4096 characters, no symbol line) stops the load before that group's first lane with
// one message naming the file and its first bad line, and the probe stays online; a loaded
// file shows no message.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzProbeRig.h"
#include "fuzz/FuzzTargets.h"
#include "model/GroupLayout.h"
#include "model/LaneTables.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"
#include "tests/support/PropertiesText.h"
#include "xml/CvxXmlDocument.h"

namespace {

struct LaneModeFile {
  LaneMode mode;
  const char* file;
};
// The lane modes the probe offers, with their default files.
constexpr LaneModeFile kLaneModes[] = {
    {LaneMode::X1, "x1StimData.txt"}, {LaneMode::X2, "x2StimData.txt"},   {LaneMode::X4, "x4StimData.txt"},
    {LaneMode::X8, "x8StimData.txt"}, {LaneMode::X16, "x16StimData.txt"},
};

struct ControlSymbol {
  std::string_view name;
  uint8_t code;
};
// The V7108's control symbols.
constexpr ControlSymbol kControlSymbols[] = {
    {"COM", 0xBC}, {"STP", 0xFB}, {"SDP", 0xFB}, {"END", 0xFD}, {"EDB", 0xFE}, {"PAD", 0xF7},
    {"SKP", 0x1C}, {"FTS", 0x3C}, {"IDL", 0x7C}, {"EGP", 0xFD}, {"EBP", 0xFE}, {"SLP", 0x5C},
};
constexpr size_t kMaxSymbols = 2048;
constexpr std::string_view kRefusedIntro = "Unable to load the stimulus data file at:\n\n  ";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) return tokens;
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    tokens.push_back(line.substr(start, i - start));
  }
}

constexpr size_t kMaxLine = 4096;

struct SymbolLine {
  size_t number;  // in the file, from 1
  std::vector<std::string_view> tokens;
};

// The symbol lines of the file, each as its tokens, up to the first line that stops the
// reading (a long line that is no comment, a 2049th symbol line): its number in stop.
std::vector<SymbolLine> SymbolLines(std::string_view file, size_t& stop) {
  std::vector<SymbolLine> lines;
  stop = 0;
  for (size_t number = 1; !file.empty(); ++number) {
    const size_t end = std::min(file.find('\n'), file.size());
    std::string_view line = file.substr(0, end);
    file.remove_prefix(std::min(end + 1, file.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.empty() || tokens[0][0] == '#') continue;
    if (line.size() > kMaxLine || lines.size() == kMaxSymbols) {
      stop = number;
      return lines;
    }
    lines.push_back({number, std::move(tokens)});
  }
  return lines;
}

// The end of the message that refuses the file for a group of this many lanes; empty when
// it loads.
std::string Refusal(const std::vector<SymbolLine>& lines, size_t stop, size_t lanes) {
  for (const SymbolLine& line : lines)
    if (line.tokens.size() < lanes) return "Line " + std::to_string(line.number) + ": the line has ";
  if (stop != 0) return "Line " + std::to_string(stop) + ": ";
  if (lines.empty()) return "The file holds no symbol line.\n";
  return "";
}

uint8_t HexValue(std::string_view token) {
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) token.remove_prefix(2);
  unsigned value = 0;
  for (char c : token) {
    const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit) break;
    value = (value << 4) | static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return static_cast<uint8_t>(value);
}

// The image of logical lane k fed by physical lane p.
std::vector<uint8_t> LaneImage(const std::vector<SymbolLine>& lines, size_t k, int p) {
  std::vector<uint8_t> image;
  for (const SymbolLine& line : lines) {
    const std::string_view token = line.tokens[k];
    uint8_t value = token == "PHY" ? LaneCode(p) : HexValue(token);
    uint8_t control = 0;
    for (const ControlSymbol& symbol : kControlSymbols) {
      if (token == symbol.name) {
        value = symbol.code;
        control = 1;
      }
    }
    image.push_back(value);
    image.push_back(control);
  }
  return image;
}

struct LaneState {
  std::vector<uint8_t> memory;
  uint16_t lastIndex = 0;
};

}  // namespace

int FuzzStimulusFile(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const LaneModeFile& laneMode = kLaneModes[data[0] % std::size(kLaneModes)];
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  const addins_test::AddInsTree& install = fuzz_rig::Install();
  addins_test::AddInsTree::Write(install.Stimulus() / laneMode.file, std::string(file));

  fuzz_rig::ProbeRig rig;
  for (size_t m = 1; m < std::size(fuzz_rig::kModules); ++m) {
    rig.CheckCall(rig.instance->AddConnection(fuzz_rig::kModules[m]), "AddConnection");
  }
  const std::string document = properties_text::WithMode(
      properties_text::WithMode(TextToUtf8(rig.CheckedProperties()), "StimOutMode", 1), "LaneMode",
      static_cast<int>(Code(laneMode.mode)));
  rig.host.Record().Clear();
  rig.CheckCall(rig.instance->SetProperties(Utf8ToText(document)), "SetProperties");

  CvxTamberSetup setup;
  CvxXmlDocument applied(rig.CheckedProperties());
  setup.ReadSetupSection(applied);
  setup.ReadMuxSection(applied);
  if (setup.GetLaneMode() != Code(laneMode.mode) || setup.GetStimOutMode() != 1) {
    FuzzFailure("the setup with Stimulus Out on was not taken");
  }
  // The load: every lane is cleared, then each lane of a group that loads selected (which
  // empties it) and written, group by group until one cannot load the file.
  std::array<LaneState, 16> expected{};
  size_t stop = 0;
  const auto lines = SymbolLines(file, stop);
  std::string refusal;
  for (int32_t g = 0; g < kGroupCount && refusal.empty(); g += GroupStepOf(setup)) {
    std::vector<int> lanes;
    for (int32_t k = 0; k < LogicalLaneCount(setup, g); ++k) {
      const uint32_t p = setup.GetMuxValue(g, k);
      if (p >= expected.size()) break;
      lanes.push_back(static_cast<int>(p));
    }
    refusal = Refusal(lines, stop, lanes.size());
    if (!refusal.empty()) break;
    for (size_t k = 0; k < lanes.size(); ++k) {
      expected[lanes[k]].memory = LaneImage(lines, k, lanes[k]);
      expected[lanes[k]].lastIndex = static_cast<uint16_t>(expected[lanes[k]].memory.size() / 2 - 1);
    }
  }
  for (int p = 0; p < 16; ++p) {
    if (rig.probe.StimulusMemory(p) != expected[p].memory ||
        rig.probe.StimulusLastIndex(p) != expected[p].lastIndex) {
      FuzzFailure(("physical lane " + std::to_string(p) + " holds other stimulus data").c_str());
    }
  }
  const std::vector<std::string> messages = rig.MessageTexts();
  if (!rig.Online()) FuzzFailure("a stimulus file took the probe offline");
  if (refusal.empty() ? !messages.empty()
                      : messages.size() != 1 || !messages[0].starts_with(kRefusedIntro) ||
                            messages[0].find("StimData.txt\n\n" + refusal) == std::string::npos) {
    FuzzFailure(refusal.empty()
                    ? "a loaded file showed a message"
                    : "a file that cannot be loaded was not refused with one message naming its line");
  }
  return 0;
}

VX_FUZZ_TARGET(FuzzStimulusFile)
