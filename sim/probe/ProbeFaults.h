#pragma once
// Faults injected into the simulated probe. All are read live; SimProbe::ClearFaults resets
// them. Transfer numbers count every I2cWrite and I2cRead since the probe was made, from 1
// (TransferLog::Transfer::number); SimProbe::FailNthTransfer counts from the next one.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace sim {

struct ProbeFaults {
  std::set<uint64_t> failedTransfers;  // these transfers are not acknowledged
  uint64_t failFrom = 0;               // every transfer from this number on fails (0 = none)

  // A register whose read-back differs: every read of it has its first byte XORed with the mask.
  std::map<uint8_t, uint8_t> readBackXor;

  std::optional<uint8_t> probeType;            // register 0 answers this instead
  std::map<int32_t, uint32_t> moduleProbeIds;  // register 17 answers this on that module
  std::optional<uint8_t> fpgaProtocol;         // register 37 answers this instead

  bool selectChipFails = false;    // SelectChip answers false
  bool configureI2cFails = false;  // ConfigureI2c answers false

  int eraseErrors = 0;               // the next this many erases report the erase error; < 0: all
  uint32_t writeErrorAtRecord = 0;   // record number (from 1) of a write pass that fails
  uint32_t verifyErrorAtRecord = 0;  // record number (from 1) of a verify pass that mismatches
  bool imageLoadFails = false;       // an image load ends in the failed state

  // Errors a lane's receiver sees during a self test, by counter (BistCounter, Errors and
  // after; the Cycles row is ignored) and physical lane: counted once the lane is in
  // self-test mode.
  std::array<std::array<uint32_t, 16>, 5> bistErrors{};
};

}  // namespace sim
