#include "sim/probe/SimProbe.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

#include "sim/probe/Eeprom93C.h"
#include "sim/probe/FlashMemory.h"
#include "sim/probe/FpgaImageLoader.h"
#include "sim/probe/LaneBits.h"
#include "sim/probe/ProbeRegisterMap.h"
#include "sim/probe/Serdes.h"
#include "sim/probe/StimulusMemory.h"

namespace sim {
namespace {

// Longer transfers than this are refused; the model's longest is a 256-byte stimulus block.
constexpr int32_t kMaxTransferBytes = 65536;
constexpr int kRecognizersPerGroup = 4;
constexpr int kNibblesPerWord = 8;
constexpr int kPatternWords = 6;
constexpr uint8_t kIdLowWord = 0, kIdHighWord = 1, kBitsVersionWord = 2, kFirstDacWord = 4;
constexpr uint8_t kEepromReady = 0x01;
constexpr uint8_t kComparatorSet = 0x02;
constexpr int32_t kNoChip = -2;

uint64_t LittleEndian(std::span<const uint8_t> bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size() && i < 8; ++i) value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return value;
}

std::vector<uint8_t> BytesOf(uint64_t value, size_t width) {
  std::vector<uint8_t> bytes(width);
  for (size_t i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

// The cable's sense voltage on the DAC scale: code k switches the comparator for the k lowest
// of the thresholds 31, 63, ..., 255; an open connector (or any code from 8 on) for all eight.
int CableLevel(uint8_t cable) { return cable >= kNoCable ? 256 : 32 * cable + 16; }

bool ValidGroup(int group) { return group >= 0 && group < kProbeGroups; }
bool ValidRecognizer(int recognizer) { return recognizer >= 0 && recognizer < kRecognizersPerGroup; }

}  // namespace

struct SimProbe::State {
  explicit State(Config configuration) : config(std::move(configuration)), flash(config.flashHoldsBits) {
    log.SetClockHz(config.i2cClockHz);
    eeprom.SetWord(kIdLowWord, static_cast<uint16_t>(config.probeId));
    eeprom.SetWord(kIdHighWord, static_cast<uint16_t>(config.probeId >> 16));
    eeprom.SetWord(kBitsVersionWord, config.fpgaBitsVersion);
    for (int i = 0; i < kStoredDacs; ++i)
      eeprom.SetWord(static_cast<uint8_t>(kFirstDacWord + i), config.dacPresets[i]);
  }

  uint64_t Now() const { return config.clock ? config.clock() : ownMicroseconds / 1000; }
  uint64_t NowMicroseconds() const { return config.clock ? config.clock() * 1000 : ownMicroseconds; }

  // A status read stands for the caller's wait before it.
  void WaitBeforeStatusRead(uint32_t milliseconds) {
    if (!config.clock) ownMicroseconds += uint64_t{milliseconds} * 1000;
  }

  void PassBusTime(const Transfer& transfer) {
    if (log.ClockHz() != 0) ownMicroseconds += TransferLog::BitTimesOf(transfer) * 1000000 / log.ClockHz();
  }

  std::optional<int> GroupOf(int32_t module) const {
    const auto found = config.moduleGroups.find(module);
    if (found == config.moduleGroups.end() || !ValidGroup(found->second)) return std::nullopt;
    return found->second;
  }

  bool Answers(int32_t module, int32_t address, uint64_t number) const {
    return address == kProbeDeviceAddress && config.moduleGroups.contains(module) &&
           !faults.failedTransfers.contains(number) && !(faults.failFrom != 0 && number >= faults.failFrom);
  }

  uint8_t Stored8(uint8_t reg) const { return stored[reg].empty() ? 0 : stored[reg][0]; }

  void OnWrite(int32_t module, uint8_t reg, std::span<const uint8_t> data);
  std::vector<uint8_t> OnRead(int32_t module, uint8_t reg, size_t count);
  void WriteRecognizer(int32_t module, uint8_t reg, std::span<const uint8_t> data);
  std::vector<uint8_t> ProbeIdBytes(int32_t module) const;

  Config config;
  Faults faults;
  TransferLog log;
  Eeprom93C eeprom;
  FpgaImageLoader loader;
  FlashMemory flash;
  Serdes serdes;
  sim::StimulusMemory stimulus;
  std::map<int32_t, uint8_t> pointers;
  std::map<int32_t, int32_t> chips;
  std::array<std::vector<uint8_t>, 256> stored;
  std::array<uint32_t, 256> writeCounts{};
  std::array<std::array<std::vector<uint8_t>, kRecognizersPerGroup>, kProbeGroups> recognizers;
  std::array<std::array<uint32_t, kRecognizersPerGroup>, kProbeGroups> recognizerWrites{};
  std::array<uint8_t, 256> dacs{};
  std::array<uint32_t, 256> dacWrites{};
  uint32_t captureResets = 0;
  uint32_t chipSelects = 0;
  uint32_t configurations = 0;
  uint64_t nextNumber = 1;
  uint64_t ownMicroseconds = 0;
};

void SimProbe::State::OnWrite(int32_t module, uint8_t reg, std::span<const uint8_t> data) {
  stored[reg].assign(data.begin(), data.end());
  ++writeCounts[reg];
  if (data.empty()) return;
  const uint64_t now = Now();
  const uint64_t value = LittleEndian(data);
  const bool high = true, low = false;
  switch (kRoleOfRegister[reg]) {
    case RegisterRole::TypeAndPointer:
      pointers[module] = data[0];
      break;
    case RegisterRole::FpgaImage:
      loader.Start(data[0], now,
                   {Stored8(probe_register::Control) == 0, flash.HoldsBits(), faults.imageLoadFails});
      break;
    case RegisterRole::Flash:
      flash.Command(data[0], now, config, faults);
      break;
    case RegisterRole::EepromData:
      eeprom.WriteData(data, now, config.eepromWriteMs);
      break;
    case RegisterRole::ProbeId:
      if (data.size() < 4) break;
      if (eeprom.Program(kIdLowWord, static_cast<uint16_t>(value), now, config.eepromWriteMs)) {
        eeprom.Program(kIdHighWord, static_cast<uint16_t>(value >> 16), now, config.eepromWriteMs);
      }
      break;
    case RegisterRole::FlashRecord:
      flash.Record(data, now, config, faults);
      break;
    case RegisterRole::Dac:
      if (data.size() < 2) break;
      dacs[data[1]] = data[0];
      ++dacWrites[data[1]];
      break;
    case RegisterRole::EepromCommand:
      eeprom.Command(static_cast<uint16_t>(value), now, config.eepromWriteMs);
      break;
    case RegisterRole::SerdesIndex:
      serdes.SetIndex(static_cast<uint16_t>(value));
      break;
    case RegisterRole::SerdesData:
      serdes.WriteData(static_cast<uint16_t>(value), now);
      break;
    case RegisterRole::CaptureReset:
      if (data[0] == probe_register::CaptureResetValue) ++captureResets;
      break;
    case RegisterRole::Recognizer:
      WriteRecognizer(module, reg, data);
      break;
    case RegisterRole::StimulusSelectHigh:
      stimulus.Select(high, data[0]);
      break;
    case RegisterRole::StimulusSelectLow:
      stimulus.Select(low, data[0]);
      break;
    case RegisterRole::StimulusClearHigh:
      stimulus.Clear(high, data[0]);
      break;
    case RegisterRole::StimulusClearLow:
      stimulus.Clear(low, data[0]);
      break;
    case RegisterRole::StimulusDataHigh:
      stimulus.Append(high, data);
      break;
    case RegisterRole::StimulusDataLow:
      stimulus.Append(low, data);
      break;
    case RegisterRole::StimulusLastHigh:
      stimulus.SetLastIndex(high, static_cast<uint16_t>(value));
      break;
    case RegisterRole::StimulusLastLow:
      stimulus.SetLastIndex(low, static_cast<uint16_t>(value));
      break;
    default:
      break;  // storage, or a register whose reads do not depend on writes
  }
}

void SimProbe::State::WriteRecognizer(int32_t module, uint8_t reg, std::span<const uint8_t> data) {
  const auto group = GroupOf(module);
  if (!group) return;  // a module cabled to no group reaches no recognizer
  const int recognizer = reg - probe_register::FirstRecognizer;
  recognizers[*group][recognizer].assign(data.begin(), data.end());
  ++recognizerWrites[*group][recognizer];
}

std::vector<uint8_t> SimProbe::State::ProbeIdBytes(int32_t module) const {
  const auto other = faults.moduleProbeIds.find(module);
  if (other != faults.moduleProbeIds.end()) return BytesOf(other->second, 4);
  return BytesOf(static_cast<uint32_t>(eeprom.Word(kIdHighWord)) << 16 | eeprom.Word(kIdLowWord), 4);
}

std::vector<uint8_t> SimProbe::State::OnRead(int32_t module, uint8_t reg, size_t count) {
  const RegisterRole role = kRoleOfRegister[reg];
  if (role == RegisterRole::FpgaImage) WaitBeforeStatusRead(config.imagePollMs);
  if (role == RegisterRole::Flash || role == RegisterRole::EepromCommand)
    WaitBeforeStatusRead(config.statusPollMs);
  const uint64_t now = Now();
  const bool high = true, low = false;
  std::vector<uint8_t> value;
  switch (role) {
    case RegisterRole::TypeAndPointer:
      value = {faults.probeType.value_or(config.probeType)};
      break;
    case RegisterRole::Group:
      value = {config.moduleGroups.at(module)};
      break;
    case RegisterRole::BoardRev:
      value = {config.boardRev};
      break;
    case RegisterRole::FpgaImage:
      value = {loader.Status(now, config.fpgaLoadMs, flash.HoldsBits())};
      break;
    case RegisterRole::Flash:
      value = {flash.Status(now)};
      break;
    case RegisterRole::EepromData:
      value = eeprom.ReadData(count);
      break;
    case RegisterRole::ControlFpgaRev:
      value = BytesOf(config.controlFpgaRev, 2);
      break;
    case RegisterRole::ProbeId:
      value = ProbeIdBytes(module);
      break;
    case RegisterRole::Dac:
      value = {static_cast<uint8_t>(
          dacs[probe_register::ComparatorDac] < CableLevel(config.cable) ? kComparatorSet : 0)};
      break;
    case RegisterRole::EepromCommand:
      value = {static_cast<uint8_t>(eeprom.Ready(now) ? kEepromReady : 0)};
      break;
    case RegisterRole::RefClockLoss:
      value = {static_cast<uint8_t>(config.refClockLoss & 0x0F)};
      break;
    case RegisterRole::SerdesData:
      value = BytesOf(serdes.ReadData(config, faults, now), 2);
      break;
    case RegisterRole::TriggerFpgaRev:
      value = BytesOf(config.triggerFpgaRev, 2);
      break;
    case RegisterRole::FpgaProtocol:
      value = {faults.fpgaProtocol.value_or(config.fpgaProtocol)};
      break;
    case RegisterRole::Recognizer: {
      const auto group = GroupOf(module);
      if (group) value = recognizers[*group][reg - probe_register::FirstRecognizer];
      break;
    }
    case RegisterRole::Capture0FpgaRev:
      value = BytesOf(config.capture0FpgaRev, 2);
      break;
    // The receivers report polarity after the programmed inversion: a lane whose inversion
    // is set right reads 0, so the inversion XOR the reported polarity is the lane's own.
    case RegisterRole::PolaritySeenHigh:
      value = {static_cast<uint8_t>(lane_bits::HalfByte(config.invertedLanes, high) ^
                                    Stored8(probe_register::InversionHigh))};
      break;
    case RegisterRole::PolaritySeenLow:
      value = {static_cast<uint8_t>(lane_bits::HalfByte(config.invertedLanes, low) ^
                                    Stored8(probe_register::InversionLow))};
      break;
    case RegisterRole::LossOfSignalLow:
      value = {static_cast<uint8_t>(config.lossOfSignal)};
      break;
    case RegisterRole::LossOfSignalHigh:
      value = {static_cast<uint8_t>(config.lossOfSignal >> 8)};
      break;
    case RegisterRole::TrainingSeenHigh:
      value = {lane_bits::HalfByte(config.trainingSeen, high)};
      break;
    case RegisterRole::TrainingSeenLow:
      value = {lane_bits::HalfByte(config.trainingSeen, low)};
      break;
    default:
      value = stored[reg];
      break;
  }
  value.resize(count, 0);
  const auto corrupt = faults.readBackXor.find(reg);
  if (corrupt != faults.readBackXor.end() && !value.empty()) value[0] ^= corrupt->second;
  return value;
}

SimProbe::SimProbe(Config config) : state_(std::make_unique<State>(std::move(config))) {}
SimProbe::~SimProbe() = default;

bool SimProbe::SelectChip(int32_t module, int32_t chip) {
  ++state_->chipSelects;
  state_->chips[module] = chip;
  return !state_->faults.selectChipFails;
}

bool SimProbe::ConfigureI2c(int32_t, int32_t, int32_t) {
  ++state_->configurations;
  return !state_->faults.configureI2cFails;
}

bool SimProbe::Write(int32_t module, int32_t address, const uint8_t* bytes, int32_t& count) {
  State& s = *state_;
  Transfer transfer{s.nextNumber++, module, Direction::Write, address, 0, {}, false, s.NowMicroseconds()};
  const bool valid = count >= 0 && count <= kMaxTransferBytes && (count == 0 || bytes);
  if (valid && count > 0) {
    transfer.bytes.assign(bytes, bytes + count);
    transfer.reg = bytes[0];
  }
  transfer.ok = valid && s.Answers(module, address, transfer.number);
  if (transfer.ok && count > 0)
    s.OnWrite(module, bytes[0], std::span(bytes + 1, static_cast<size_t>(count - 1)));
  if (!transfer.ok) count = 0;
  const bool ok = transfer.ok;
  s.PassBusTime(transfer);
  s.log.Record(std::move(transfer));
  return ok;
}

bool SimProbe::Read(int32_t module, int32_t address, uint8_t* buffer, int32_t& count) {
  State& s = *state_;
  const uint8_t reg = s.pointers.contains(module) ? s.pointers[module] : 0;
  Transfer transfer{s.nextNumber++, module, Direction::Read, address, reg, {}, false, s.NowMicroseconds()};
  const bool valid = count >= 0 && count <= kMaxTransferBytes && (count == 0 || buffer);
  transfer.ok = valid && s.Answers(module, address, transfer.number);
  if (transfer.ok) {
    transfer.bytes = s.OnRead(module, reg, static_cast<size_t>(count));
    std::copy(transfer.bytes.begin(), transfer.bytes.end(), buffer);
  } else {
    if (valid) std::fill(buffer, buffer + count, 0xFF);  // nobody drives the bus
    count = 0;
  }
  const bool ok = transfer.ok;
  s.PassBusTime(transfer);
  s.log.Record(std::move(transfer));
  return ok;
}

SimProbe::Config& SimProbe::config() { return state_->config; }
const SimProbe::Config& SimProbe::config() const { return state_->config; }
SimProbe::Faults& SimProbe::faults() { return state_->faults; }
void SimProbe::ClearFaults() { state_->faults = Faults{}; }
void SimProbe::CableModule(int32_t module, uint8_t group) { state_->config.moduleGroups[module] = group; }
void SimProbe::UncableModule(int32_t module) { state_->config.moduleGroups.erase(module); }

void SimProbe::FailNthTransfer(uint64_t n) {
  if (n > 0) state_->faults.failedTransfers.insert(state_->nextNumber + n - 1);
}

void SimProbe::FailFromNthTransfer(uint64_t n) {
  if (n > 0) state_->faults.failFrom = state_->nextNumber + n - 1;
}

void SimProbe::Unplug() { FailFromNthTransfer(1); }

void SimProbe::Replug() {
  state_->faults.failFrom = 0;
  state_->faults.failedTransfers.clear();
}

void SimProbe::PowerCycle() {
  State& s = *state_;
  s.pointers.clear();
  for (auto& bytes : s.stored) bytes.clear();
  for (auto& group : s.recognizers) {
    for (auto& image : group) image.clear();
  }
  s.dacs.fill(0);
  s.eeprom.PowerOn();
  s.loader.PowerOn();
  s.flash.PowerOn();
  s.serdes.PowerOn();
  s.stimulus.PowerOn();
}

TransferLog& SimProbe::log() { return state_->log; }
const TransferLog& SimProbe::log() const { return state_->log; }

uint8_t SimProbe::ReadPointer(int32_t module) const {
  const auto found = state_->pointers.find(module);
  return found == state_->pointers.end() ? 0 : found->second;
}

std::vector<uint8_t> SimProbe::StoredBytes(uint8_t reg) const { return state_->stored[reg]; }
uint64_t SimProbe::StoredValue(uint8_t reg) const { return LittleEndian(state_->stored[reg]); }
uint32_t SimProbe::WriteCount(uint8_t reg) const { return state_->writeCounts[reg]; }

uint64_t SimProbe::LaneMux() const { return StoredValue(probe_register::LaneMux); }

uint8_t SimProbe::LaneMuxCode(int field) const {
  if (field < 0 || field >= kPhysicalLanes) return 0;
  return static_cast<uint8_t>((LaneMux() >> (4 * field)) & 0xF);
}

uint8_t SimProbe::LaneInversionHigh() const { return state_->Stored8(probe_register::InversionHigh); }
uint8_t SimProbe::LaneInversionLow() const { return state_->Stored8(probe_register::InversionLow); }
uint16_t SimProbe::InvertedLanes() const {
  return lane_bits::LanesOf(LaneInversionHigh(), LaneInversionLow());
}

const std::vector<uint8_t>& SimProbe::RecognizerImage(int group, int recognizer) const {
  static const std::vector<uint8_t> kNone;
  if (!ValidGroup(group) || !ValidRecognizer(recognizer)) return kNone;
  return state_->recognizers[group][recognizer];
}

uint16_t SimProbe::RecognizerTable(int group, int recognizer, int word, int nibble) const {
  const auto& image = RecognizerImage(group, recognizer);
  if (word < 0 || word >= kPatternWords || nibble < 0 || nibble >= kNibblesPerWord) return 0xFFFF;
  // Words 5 down to 0, nibbles 7 down to 0, each table high byte first.
  const size_t offset = static_cast<size_t>(
      ((kPatternWords - 1 - word) * kNibblesPerWord + (kNibblesPerWord - 1 - nibble)) * 2);
  if (image.size() < offset + 2) return 0xFFFF;
  return static_cast<uint16_t>(image[offset] << 8 | image[offset + 1]);
}

uint32_t SimProbe::RecognizerWriteCount(int group, int recognizer) const {
  if (!ValidGroup(group) || !ValidRecognizer(recognizer)) return 0;
  return state_->recognizerWrites[group][recognizer];
}

uint16_t SimProbe::TriggerWord() const {
  return static_cast<uint16_t>(StoredValue(probe_register::TriggerOut));
}
uint8_t SimProbe::Dac(uint8_t number) const { return state_->dacs[number]; }
uint32_t SimProbe::DacWriteCount(uint8_t number) const { return state_->dacWrites[number]; }

uint8_t SimProbe::LoadedImage() const {
  return state_->loader.Loaded(state_->Now(), state_->config.fpgaLoadMs);
}
ImageState SimProbe::ImageStatus() const {
  return state_->loader.State(state_->Now(), state_->config.fpgaLoadMs);
}
const std::vector<uint8_t>& SimProbe::ImageLoads() const { return state_->loader.Loads(); }
uint32_t SimProbe::CaptureResets() const { return state_->captureResets; }

uint16_t SimProbe::EepromWord(uint8_t address) const { return state_->eeprom.Word(address); }
void SimProbe::SetEepromWord(uint8_t address, uint16_t value) { state_->eeprom.SetWord(address, value); }
bool SimProbe::EepromWriteEnabled() const { return state_->eeprom.WriteEnabled(); }
uint32_t SimProbe::ProbeId() const {
  return static_cast<uint32_t>(EepromWord(kIdHighWord)) << 16 | EepromWord(kIdLowWord);
}

uint16_t SimProbe::SerdesWord(int channel, int page, int setupRegister) const {
  return state_->serdes.Word(channel, page, setupRegister);
}
uint16_t SimProbe::SerdesPage(int channel) const { return state_->serdes.Page(channel); }
uint32_t SimProbe::SerdesResets() const { return state_->serdes.Sequences(); }
bool SimProbe::LaneInSelfTest(int lane) const { return state_->serdes.InSelfTest(lane); }
uint32_t SimProbe::BistCounterValue(BistCounter counter, int lane) const {
  return state_->serdes.Counter(counter, lane, state_->config, state_->faults, state_->Now());
}

const std::vector<uint8_t>& SimProbe::StimulusMemory(int lane) const { return state_->stimulus.Memory(lane); }
uint16_t SimProbe::StimulusLastIndex(int lane) const { return state_->stimulus.LastIndex(lane); }

uint8_t SimProbe::FlashByte(uint32_t address) const { return state_->flash.Byte(address); }
bool SimProbe::FlashHoldsBits() const { return state_->flash.HoldsBits(); }
const FlashStats& SimProbe::Flash() const { return state_->flash.Stats(); }

uint32_t SimProbe::ChipSelects() const { return state_->chipSelects; }
int32_t SimProbe::LastChip(int32_t module) const {
  const auto found = state_->chips.find(module);
  return found == state_->chips.end() ? kNoChip : found->second;
}
uint32_t SimProbe::I2cConfigurations() const { return state_->configurations; }

}  // namespace sim
