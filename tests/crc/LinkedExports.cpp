/*
 * Finds an export by its name in a fixed table of linked functions and calls it on a private copy
 * of the caller's frame. The overload that takes a name looks the function up and hands it to the
 * one that takes a pointer, so both return the result together with the buffer as the call left
 * it. The caller's bytes are never written, even by exports that change their buffer.
 */
#include "tests/crc/LinkedExports.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "crc/vxProtocols.h"

namespace crctest {
namespace {

// The array size is part of the type: a surplus row fails to compile, but a missing one leaves an
// empty name with a null function.
constexpr std::array<std::pair<std::string_view, vx::crc::ExportFunction>, 18> kLinked{{
    {"AdvancedSwitchingHeaderCRC", &AdvancedSwitchingHeaderCRC},
    {"CANCRC15", &CANCRC15},
    {"CSIXVerticalParity", &CSIXVerticalParity},
    {"FlexRayCRC11", &FlexRayCRC11},
    {"FlexRayCRC24_A", &FlexRayCRC24_A},
    {"FlexRayCRC24_B", &FlexRayCRC24_B},
    {"Infiniband16bCRC", &Infiniband16bCRC},
    {"InfinibandGlobalICRC32", &InfinibandGlobalICRC32},
    {"InfinibandLocalICRC32", &InfinibandLocalICRC32},
    {"LPCSwapNibbles", &LPCSwapNibbles},
    {"PCIExpressECRC32", &PCIExpressECRC32},
    {"PCIExpressLCRC16", &PCIExpressLCRC16},
    {"PCIExpressLCRC32", &PCIExpressLCRC32},
    {"RapidIOCCITT", &RapidIOCCITT},
    {"SASCRC32", &SASCRC32},
    {"SerialATACRC32", &SerialATACRC32},
    {"SPI42DIP4", &SPI42DIP4},
    {"WiMediaCRC", &WiMediaCRC},
}};

}  // namespace

vx::crc::ExportFunction LinkedExport(std::string_view name) {
  for (const auto& [exportName, function] : kLinked) {
    if (exportName == name) return function;
  }
  // An unknown name throws, so a misspelt test fails here and not by calling a null pointer.
  throw std::invalid_argument("no export " + std::string(name));
}

CallResult CallExport(vx::crc::ExportFunction function, std::span<const uint8_t> frame) {
  // The block is exactly as long as the frame, so a memory checker can notice an access past the
  // end.
  const auto copy = std::make_unique<uint8_t[]>(frame.size());
  std::copy(frame.begin(), frame.end(), copy.get());
  const uint32_t result = static_cast<uint32_t>(function(copy.get(), static_cast<uint32_t>(frame.size())));
  return {result, std::vector<uint8_t>(copy.get(), copy.get() + frame.size())};
}

CallResult CallExport(std::string_view name, std::span<const uint8_t> frame) {
  return CallExport(LinkedExport(name), frame);
}

}  // namespace crctest
