#pragma once
// The codes of the user's setup and of the host's message and question services, named
// once for the setup, the model, the add-in and the windows. The setup stores its codes as
// the unsigned numbers of the Properties document; Code() gives the number of a name.
#include <cstdint>
#include <type_traits>

template <typename Enum>
constexpr std::underlying_type_t<Enum> Code(Enum value) {
  return static_cast<std::underlying_type_t<Enum>>(value);
}

// The probes the code base serves: the model's ProbeKind, the type register 0 reports. Only
// the InfiniBand probe's model is built; the windows know the others.
enum class ProbeKindCode : int32_t {
  FirstGeneration = 1,  // the first-generation PCI Express probe
  InfiniBand = 2,
  SerialAta = 3,
  WithoutMux = 4,  // a probe without MUX and Events pages
};

// The model's Protocol: InfiniBand; any other value is treated as PCI Express.
enum class ProtocolCode : int32_t { InfiniBand = 2 };

// The host's system value that names its environment, and the environment in which the
// service pages and the hand-set cable list are absent.
inline constexpr char16_t kEnvironmentValue[] = u"GetCurrentEnvironment";
inline constexpr char16_t kPatronalEnvironment[] = u"Patronal";

// The analyzer module groups W, X, Y and Z.
inline constexpr int32_t kGroupCount = 4;

enum class AcqMode : uint32_t {
  Analysis = 0,
  PodId = 1,
  DeSkew = 2,
  SymbolErrorTest = 3,  // a link test: "SERT"
  SelfTest = 4,         // a link test: "BIST"
};

// A link test runs in its own acquisition mode; its short name names it to the user.
constexpr bool IsLinkTestMode(uint32_t acqMode) {
  return acqMode == Code(AcqMode::SymbolErrorTest) || acqMode == Code(AcqMode::SelfTest);
}
constexpr const char16_t* LinkTestName(uint32_t acqMode) {
  return acqMode == Code(AcqMode::SymbolErrorTest) ? u"SERT" : u"BIST";
}

enum class LaneMode : uint32_t {
  X1 = 0,
  X2 = 1,
  X4 = 2,
  X8 = 3,
  X12 = 4,
  X16 = 5,
  X1AndX2 = 6,
  X1AndX4 = 7,
};
inline constexpr uint32_t kLaneModeCount = 8;

// How the 16 physical lanes are split into groups, where the cable leaves the choice open.
enum class PhysMode : uint32_t {
  OneGroupOf16 = 0,
  TwoHalvesOf8 = 1,       // lanes 0-7 and 8-15
  TwoInterleavedOf8 = 2,  // even and odd lanes
  FourGroupsOf4 = 3,
};
inline constexpr uint32_t kPhysModeCount = 4;

enum class StimOutMode : uint32_t { Disabled = 0, Enabled = 1 };

// Cable codes the probe reports when it sees no cable or one it does not know.
inline constexpr uint32_t kCableNone = 8;
inline constexpr uint32_t kCableUnknown = 9;

// The host renders severities as it likes; 0 and 1 are errors.
enum class MessageSeverity : int32_t { Fatal = 0, Error = 1, Warning = 2, Information = 3 };

// The answer word of a question; callers preset it to No.
enum class QuestionAnswer : int32_t { Yes = 1, No = 2 };
