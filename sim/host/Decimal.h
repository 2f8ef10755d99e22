#pragma once
// Decimal numbers in host texts ("SetProbeDelay" arguments): the whole text, as the platform's
// whole-decimal rule reads it.
#include <cstdint>

#include "platform/Text.h"
#include "platform/TextNumbers.h"

namespace sim {

inline bool ParseDecimal(VxStringView text, int32_t& value) { return ReadWholeDecimal(text, value); }

}  // namespace sim
