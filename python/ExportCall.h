#pragma once
// One call of a checksum export on a Python object's memory: the buffer checks, the
// interpreter lock and the result's width.
#include <pybind11/pybind11.h>

#include <cstdint>

#include "crc/ExportList.h"

namespace vx::python {

// Frames this long and longer are checksummed with the interpreter lock released, so other
// threads run meanwhile; for shorter ones releasing it costs more than it gives.
inline constexpr Py_ssize_t kReleaseLockFrom = 64 * 1024;

struct ExportSpec {
  const vx::crc::ExportInfo* info;
  vx::crc::ExportFunction function;
  bool writes() const { return info->changesBuffer; }
};

// The export's result on the frame, cut to its documented width. Throws the Python error
// (TypeError, BufferError, OverflowError) for a frame the export cannot take, before the
// export reads it.
uint32_t CallExport(const ExportSpec& spec, pybind11::handle frame);

}  // namespace vx::python
