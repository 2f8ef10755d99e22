/*
 * Gives each of the 256 register numbers a role, which the simulated probe switches on when a
 * register is written or read. A short list of number and role pairs is expanded at compile time
 * into a full table, so a lookup is one array index that fits any uint8_t. The constants in
 * probe_register name registers the simulation refers to directly, along with two values that are
 * not register numbers.
 */
#pragma once
// The registers of the V7108 that do more than keep what was written into them.
// Every register not listed here is plain storage: it reads back its last data.
#include <array>
#include <cstdint>

namespace sim {

enum class RegisterRole : uint8_t {
  Storage,
  TypeAndPointer,   // 0: R probe type, W read pointer
  Group,            // 1: group of the asking module
  BoardRev,         // 2
  // Has no case in the read and write switches, so it acts as storage; starting an image load
  // looks at its stored byte.
  Control,          // 3: must be 0 when an image load starts
  FpgaImage,        // 4
  Flash,            // 5
  EepromData,       // 14
  ControlFpgaRev,   // 16
  ProbeId,          // 17
  FlashRecord,      // 18
  Dac,              // 19: W DAC number and value, R comparator
  EepromCommand,    // 20: R ready
  RefClockLoss,     // 21
  SerdesIndex,      // 24
  SerdesData,       // 25
  CaptureReset,     // 31
  TriggerFpgaRev,   // 32
  FpgaProtocol,     // 37
  Recognizer,       // 48..51, per group
  Capture0FpgaRev,  // 96
  PolaritySeenHigh,
  PolaritySeenLow,  // 102, 103
  StimulusSelectHigh,
  StimulusSelectLow,  // 114, 115
  StimulusClearHigh,
  StimulusClearLow,  // 118, 119
  // Low half first here: the other high/low pairs put the high half at the lower register number.
  LossOfSignalLow,
  LossOfSignalHigh,  // 144, 145
  StimulusDataHigh,
  StimulusDataLow,  // 148, 149
  StimulusLastHigh,
  StimulusLastLow,  // 150, 151
  TrainingSeenHigh,
  TrainingSeenLow,  // 154, 155
};

namespace probe_register {
inline constexpr uint8_t Control = 3;
// Subtracted from the register number to get recognizer 0..3, so the four recognizer registers
// must stay consecutive.
inline constexpr uint8_t FirstRecognizer = 48;
inline constexpr uint8_t LaneMux = 64;
inline constexpr uint8_t TriggerOut = 65;
inline constexpr uint8_t InversionHigh = 104;
inline constexpr uint8_t InversionLow = 105;
// A DAC number, not a register number, although 0x25 is also 37, the number of the FpgaProtocol
// register.
inline constexpr uint8_t ComparatorDac = 0x25;
inline constexpr uint8_t CaptureResetValue = 3;
}  // namespace probe_register

struct RegisterRoleEntry {
  uint8_t reg;
  RegisterRole role;
};

// A new role needs a row here and a case in State::OnWrite or State::OnRead; without the case it
// behaves as storage. If a number appears twice, the later row wins silently.
inline constexpr RegisterRoleEntry kRegisterRoles[] = {
    {0, RegisterRole::TypeAndPointer},
    {1, RegisterRole::Group},
    {2, RegisterRole::BoardRev},
    {3, RegisterRole::Control},
    {4, RegisterRole::FpgaImage},
    {5, RegisterRole::Flash},
    {14, RegisterRole::EepromData},
    {16, RegisterRole::ControlFpgaRev},
    {17, RegisterRole::ProbeId},
    {18, RegisterRole::FlashRecord},
    {19, RegisterRole::Dac},
    {20, RegisterRole::EepromCommand},
    {21, RegisterRole::RefClockLoss},
    {24, RegisterRole::SerdesIndex},
    {25, RegisterRole::SerdesData},
    {31, RegisterRole::CaptureReset},
    {32, RegisterRole::TriggerFpgaRev},
    {37, RegisterRole::FpgaProtocol},
    {48, RegisterRole::Recognizer},
    {49, RegisterRole::Recognizer},
    {50, RegisterRole::Recognizer},
    {51, RegisterRole::Recognizer},
    {96, RegisterRole::Capture0FpgaRev},
    {102, RegisterRole::PolaritySeenHigh},
    {103, RegisterRole::PolaritySeenLow},
    {114, RegisterRole::StimulusSelectHigh},
    {115, RegisterRole::StimulusSelectLow},
    {118, RegisterRole::StimulusClearHigh},
    {119, RegisterRole::StimulusClearLow},
    {144, RegisterRole::LossOfSignalLow},
    {145, RegisterRole::LossOfSignalHigh},
    {148, RegisterRole::StimulusDataHigh},
    {149, RegisterRole::StimulusDataLow},
    {150, RegisterRole::StimulusLastHigh},
    {151, RegisterRole::StimulusLastLow},
    {154, RegisterRole::TrainingSeenHigh},
    {155, RegisterRole::TrainingSeenLow},
};

// Fills first and then overrides, so register 48 becomes Recognizer while 52, which has no row,
// stays Storage.
constexpr std::array<RegisterRole, 256> MakeRoleTable() {
  std::array<RegisterRole, 256> table{};
  table.fill(RegisterRole::Storage);
  for (const auto& entry : kRegisterRoles) table[entry.reg] = entry.role;
  return table;
}

inline constexpr std::array<RegisterRole, 256> kRoleOfRegister = MakeRoleTable();

}  // namespace sim
