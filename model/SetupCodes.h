#pragma once
// The setup's codes as the model reads them.
#include <cstdint>

namespace acq_mode {
constexpr uint32_t Analysis = 0;
constexpr uint32_t PodId = 1;
constexpr uint32_t DeSkew = 2;
constexpr uint32_t SymbolErrorTest = 3;
constexpr uint32_t SelfTest = 4;
}  // namespace acq_mode

namespace lane_mode {
constexpr uint32_t X1 = 0;
constexpr uint32_t X2 = 1;
constexpr uint32_t X4 = 2;
constexpr uint32_t X8 = 3;
constexpr uint32_t X12 = 4;
constexpr uint32_t X16 = 5;
constexpr uint32_t X1AndX2 = 6;
constexpr uint32_t X1AndX4 = 7;
constexpr uint32_t Count = 8;
}  // namespace lane_mode

namespace cable_code {
constexpr uint32_t NoCable = 8;
constexpr uint32_t Unknown = 9;
}  // namespace cable_code
