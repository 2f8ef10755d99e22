#pragma once
// The exports by name for programs that link the checksum code (the tests and benchmarks) or
// the library itself (the Python module) rather than loading vxProtocols.so at run time; in
// the order of kExports.
#include <array>
#include <string_view>

#include "crc/ExportList.h"
#include "crc/vxProtocols.h"

namespace vx::crc {

struct LinkedExport {
  std::string_view name;
  ExportFunction function;
};

// Taking each address also proves that crc/vxProtocols.h declares every export of the list.
#define VX_LINKED_EXPORT(name, ...) LinkedExport{#name, &::name},
inline constexpr std::array<LinkedExport, kExports.size()> kLinkedExports{
    {VX_CHECKSUM_EXPORTS(VX_LINKED_EXPORT)}};
#undef VX_LINKED_EXPORT

}  // namespace vx::crc
