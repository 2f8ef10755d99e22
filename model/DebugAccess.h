#pragma once
// The Debug page's register access: peek and poke of the register at DebugAddress on the
// module of DebugGroup, DebugLength bytes, and the switches of the probe bus. Command files
// drive the same operations.
#include <cstdint>

#include "platform/Text.h"

class ProbeBus;

class DebugAccess {
 public:
  virtual ~DebugAccess() = default;

  virtual int32_t DebugGroup() const = 0;
  virtual int32_t DebugLength() const = 0;
  virtual const VxString& DebugAddress() const = 0;
  virtual const VxString& DebugData() const = 0;
  // Every setter answers true.
  virtual bool SetDebugGroup(int32_t group) = 0;
  virtual bool SetDebugLength(int32_t length) = 0;
  virtual bool SetDebugAddress(const VxString& address) = 0;
  virtual bool SetDebugData(const VxString& data) = 0;
  virtual bool SetLogEnabled(bool enabled) = 0;
  virtual bool SetVerifyOff(bool off) = 0;
  virtual bool SetLoopback(bool loopback) = 0;
  // The data read goes into DebugData; a failure takes the model offline.
  virtual void DebugPeek() = 0;
  virtual void DebugPoke() = 0;
  // The switches as the bus holds them (VerifyOff, LogEnabled).
  virtual const ProbeBus& Bus() const = 0;
};
