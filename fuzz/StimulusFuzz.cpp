// Stimulus files through the real add-in: the input's first byte picks the lane mode, the
// rest is the mode's default stimulus file; applying a setup with Stimulus Out on loads it
// into the simulated probe on all four groups. Oracles: the calls answer without a
// contract fault; every physical lane's stimulus memory and last index are what the file
// gives, lane by lane in load order (tokens split at blanks, tabs and line ends; "#" lines
// and empty lines skipped; control symbol names, "PHY" or hexadecimal values; at most
// 2048 symbols); a file that cannot be loaded stops the load at its first bad lane and
// takes the probe offline with the offline message, a loaded one leaves it online.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// The symbol lines of the file, each as its tokens.
std::vector<std::vector<std::string_view>> SymbolLines(std::string_view file) {
  std::vector<std::vector<std::string_view>> lines;
  while (!file.empty()) {
    const size_t end = std::min(file.find('\n'), file.size());
    std::vector<std::string_view> tokens = Tokens(file.substr(0, end));
    file.remove_prefix(std::min(end + 1, file.size()));
    if (!tokens.empty() && tokens[0][0] != '#') lines.push_back(std::move(tokens));
  }
  return lines;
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

// The image of logical lane k fed by physical lane p; none when the file cannot give one.
std::optional<std::vector<uint8_t>> LaneImage(const std::vector<std::vector<std::string_view>>& lines,
                                              size_t k, int p) {
  if (lines.size() > kMaxSymbols) return std::nullopt;
  std::vector<uint8_t> image;
  for (const auto& tokens : lines) {
    if (k >= tokens.size()) return std::nullopt;
    const std::string_view token = tokens[k];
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
  // The load: every lane is cleared, then each lane selected (which empties it) and written.
  std::array<LaneState, 16> expected{};
  const auto lines = SymbolLines(file);
  bool loaded = true;
  for (int32_t g = 0; g < kGroupCount && loaded; g += GroupStepOf(setup)) {
    for (int32_t k = 0; k < LogicalLaneCount(setup, g); ++k) {
      const uint32_t p = setup.GetMuxValue(g, k);
      if (p >= expected.size()) break;
      expected[p].memory.clear();
      if (!loaded) continue;
      const auto image = LaneImage(lines, static_cast<size_t>(k), static_cast<int>(p));
      loaded = image.has_value();
      if (!loaded) continue;
      expected[p].memory = *image;
      expected[p].lastIndex = static_cast<uint16_t>(image->size() / 2 - 1);
    }
  }
  for (int p = 0; p < 16; ++p) {
    if (rig.probe.StimulusMemory(p) != expected[p].memory ||
        rig.probe.StimulusLastIndex(p) != expected[p].lastIndex) {
      FuzzFailure(("physical lane " + std::to_string(p) + " holds other stimulus data").c_str());
    }
  }
  const std::vector<std::string> messages = rig.MessageTexts();
  if (loaded ? !messages.empty() || !rig.Online()
             : messages != std::vector<std::string>{fuzz_rig::kOfflineMessage} || rig.Online()) {
    FuzzFailure(loaded ? "a loaded file showed a message or lost the probe"
                       : "a file that cannot be loaded did not end offline with its message");
  }
  return 0;
}

VX_FUZZ_TARGET(FuzzStimulusFile)
