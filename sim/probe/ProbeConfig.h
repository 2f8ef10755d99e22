#pragma once
// What the simulated V7108 is: its identity, its cabling and the world behind its inputs.
// Fields marked "at construction" seed the EEPROM and the flash once; every other field is
// read live, so a test may change it through SimProbe::config() at any time.
#include <array>
#include <cstdint>
#include <functional>
#include <map>

namespace sim {

inline constexpr int32_t kProbeDeviceAddress = 0x10;
inline constexpr int kProbeGroups = 4;
inline constexpr int kPhysicalLanes = 16;
inline constexpr int kStoredDacs = 20;
inline constexpr uint8_t kNoCable = 8;  // the cable code of an empty cable connector

// The five per-lane counters of the built-in self test, in the order the SerDes pages hold them.
enum class BistCounter : int { Cycles, Errors, CodeErrors, DisparityErrors, FifoErrors };
inline constexpr int kBistCounterKinds = 5;

struct ProbeConfig {
  // Identity.
  uint8_t probeType = 2;              // register 0
  uint8_t boardRev = 1;               // register 2
  uint16_t controlFpgaRev = 0x0203;   // register 16
  uint16_t triggerFpgaRev = 0x0202;   // register 32
  uint16_t capture0FpgaRev = 0x0201;  // register 96
  uint8_t fpgaProtocol = 2;           // register 37: protocol of the bits in flash
  uint32_t probeId = 123456;          // register 17, kept in EEPROM words 0 and 1 (at construction)
  uint16_t fpgaBitsVersion = 0x0105;  // EEPROM word 2 (at construction)
  // EEPROM words 4..23 (at construction): the stored DAC values, high byte 0.
  std::array<uint8_t, kStoredDacs> dacPresets = {0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79,
                                                 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81, 0x82, 0x83};
  bool flashHoldsBits = true;          // flash holds complete FPGA bits (at construction)
  uint32_t flashSizeBytes = 4u << 20;  // addresses beyond this fail a record with a write error

  // Cabling: the analyzer module handle and the value register 1 answers on it (0..3 = W..Z).
  // Transfers on a module that is not listed are not acknowledged.
  std::map<int32_t, uint8_t> moduleGroups;

  // What the inputs see.
  uint8_t cable = 6;               // cable code 0..7 sensed by the comparator, kNoCable for none
  uint16_t invertedLanes = 0;      // bit p: physical lane p arrives inverted
  uint16_t trainingSeen = 0xFFFF;  // bit p: training sequences arrive on physical lane p
  uint16_t lossOfSignal = 0;       // registers 145:144, bit p = physical lane p
  uint8_t refClockLoss = 0;        // register 21, low four bits
  // What the BIST counters hold before any self test (added to what a self test counts).
  std::array<std::array<uint32_t, kPhysicalLanes>, kBistCounterKinds> bistCounters{};
  // BIST cycles a lane counts per millisecond of the probe's clock while in self-test mode.
  uint32_t bistCyclesPerMs = 1000;

  // Timing, in milliseconds of the probe's clock.
  uint32_t fpgaLoadMs = 1500;   // image load: reports loaded at the second one-second poll
  uint32_t eepromWriteMs = 10;  // word program time: ready at the first 20 ms poll
  uint32_t flashEraseMs = 60;   // busy time after the finish-erase command (third 20 ms poll)
  uint32_t flashRecordMs = 30;  // busy time after a non-data record (second 20 ms poll)
  // The probe's own clock advances by the bus time of every transfer and, at every read of a
  // status register, first by the wait that read stands for: imagePollMs for register 4,
  // statusPollMs for registers 5 and 20 (the intervals at which the model polls). It does not
  // see the caller's sleeps: the add-in library carries its own copy of the platform's sleep.
  uint32_t imagePollMs = 1000;
  uint32_t statusPollMs = 20;
  // Replaces the probe's own clock when set (milliseconds), e.g. with
  // platform::VirtualMilliseconds for a caller that sleeps in this program.
  std::function<uint64_t()> clock;

  // The bus clock of the transfer log's time estimate and of the probe's own clock (at
  // construction; later through SimProbe::log().SetClockHz).
  uint32_t i2cClockHz = 100000;
};

}  // namespace sim
