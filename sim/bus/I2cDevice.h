#pragma once
// The device behind the emulated host's I2C services; the simulated probe implements it.
// Each call names the analyzer module the host carries the transfer out on.
#include <cstdint>

namespace sim {

class I2cDevice {
 public:
  virtual ~I2cDevice() = default;
  virtual bool SelectChip(int32_t module, int32_t chip) = 0;
  virtual bool ConfigureI2c(int32_t module, int32_t parameter, int32_t value) = 0;
  // count is in/out: bytes offered, bytes transferred.
  virtual bool Write(int32_t module, int32_t address, const uint8_t* bytes, int32_t& count) = 0;
  virtual bool Read(int32_t module, int32_t address, uint8_t* buffer, int32_t& count) = 0;
};

}  // namespace sim
