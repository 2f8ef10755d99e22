// The vxprotocols Python module: every export of the checksum library as a function that takes
// any contiguous buffer without copying it.
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "python/ModuleExports.h"

namespace py = pybind11;

namespace vx::python {
namespace {

// Below this the lock costs more than the checksum; above it other threads run meanwhile.
constexpr Py_ssize_t kReleaseLockFrom = 64 * 1024;

struct ExportSpec {
  const ModuleExport* module;
  const vx::crc::ExportInfo* info;
  bool writes() const { return info->changesBuffer; }
};

std::string TypeName(py::handle object) { return Py_TYPE(object.ptr())->tp_name; }

// The frame's memory for the length of one call; released however the call ends.
class Frame {
 public:
  Frame(const ExportSpec& spec, py::handle object) {
    const std::string name(spec.module->name);
    if (!PyObject_CheckBuffer(object.ptr())) {
      throw py::type_error(name + "() takes a " + (spec.writes() ? "writable " : "") +
                           (spec.writes()
                                ? "bytes-like object (bytearray, memoryview of a writable buffer, "
                                  "array.array or a NumPy array)"
                                : "bytes-like object (bytes, bytearray, memoryview, array.array or a "
                                  "NumPy array)") +
                           ", not '" + TypeName(object) + "'");
    }
    // Strides are asked for so that a strided view is refused with this module's message.
    if (PyObject_GetBuffer(object.ptr(), &view_, PyBUF_STRIDES) != 0) throw py::error_already_set();
    if (!PyBuffer_IsContiguous(&view_, 'C')) {
      PyBuffer_Release(&view_);
      throw py::buffer_error(name + "() needs its frame as one contiguous block of memory; this '" +
                             TypeName(object) + "' is a strided view (copy it first, e.g. bytearray(view))");
    }
    if (spec.writes() && view_.readonly) {
      PyBuffer_Release(&view_);
      throw py::type_error(name + "() writes into its frame (" + std::string(spec.module->writes) +
                           "), so it needs a writable buffer such as a bytearray, not read-only '" +
                           TypeName(object) + "'");
    }
    if (static_cast<uint64_t>(view_.len) > std::numeric_limits<uint32_t>::max()) {
      PyBuffer_Release(&view_);
      throw std::overflow_error(name + "() takes at most 4 GiB - 1 bytes (a 32-bit count), not " +
                                std::to_string(view_.len));
    }
  }
  ~Frame() { PyBuffer_Release(&view_); }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  uint8_t* bytes() const { return static_cast<uint8_t*>(view_.buf); }
  uint32_t count() const { return static_cast<uint32_t>(view_.len); }

 private:
  Py_buffer view_{};
};

uint32_t Call(const ExportSpec& spec, py::handle object) {
  const Frame frame(spec, object);
  int32_t result = 0;
  if (frame.count() >= kReleaseLockFrom) {
    py::gil_scoped_release unlocked;
    result = spec.module->function(frame.bytes(), frame.count());
  } else {
    result = spec.module->function(frame.bytes(), frame.count());
  }
  const int bits = spec.info->resultBits;
  const uint64_t mask = (uint64_t{1} << bits) - 1;
  return static_cast<uint32_t>(static_cast<uint32_t>(result) & mask);
}

std::string Docstring(const ExportSpec& spec) {
  std::string text = std::string(spec.module->name) + "($module, frame, /)\n--\n\n";
  if (spec.info->resultBits == 0) {
    text += std::string(spec.module->frame) + ".\nResult: always 0.\n";
  } else {
    text += std::string(spec.info->result) + " of " + std::string(spec.module->frame) + ".\n";
    text += "Result: an int of " + std::to_string(spec.info->resultBits) + " bits.\n";
  }
  text += spec.writes() ? "Frame: a writable bytes-like object, read in place; " +
                              std::string(spec.module->writes) + ".\n"
                        : std::string("Frame: any bytes-like object, read in place and left unchanged.\n");
  if (!spec.module->limits.empty()) text += "Limits: " + std::string(spec.module->limits) + ".\n";
  text += "Frames over 4 GiB raise OverflowError.";
  return text;
}

}  // namespace
}  // namespace vx::python

PYBIND11_MODULE(vxprotocols, module) {
  using namespace vx::python;
  module.doc() =
      "The vxProtocols checksum library: CRC and parity functions of bus protocols (InfiniBand, PCI Express, "
      "Serial ATA, SAS, RapidIO, CAN, FlexRay, SPI-4.2, CSIX, Advanced Switching, WiMedia, LPC).\n\n"
      "Each function takes a frame (any contiguous bytes-like object, read in place) and returns the result "
      "as "
      "an int of the documented width. The functions that write into their frame need a writable one.";
  module.attr("__version__") = VX_PROJECT_VERSION;
  py::options options;
  options.disable_function_signatures();  // each docstring starts with its own
  for (const ModuleExport& entry : kModuleExports) {
    const vx::crc::ExportInfo* info = vx::crc::FindExport(entry.name);
    if (info == nullptr) throw std::logic_error("no export " + std::string(entry.name));
    const ExportSpec spec{&entry, info};
    module.def(
        std::string(entry.name).c_str(), [spec](py::handle frame) { return Call(spec, frame); },
        Docstring(spec).c_str());
  }
  module.def(
      "names",
      []() {
        py::dict widths;
        for (const ModuleExport& entry : kModuleExports) {
          widths[py::str(std::string(entry.name))] = vx::crc::FindExport(entry.name)->resultBits;
        }
        return widths;
      },
      "names($module, /)\n--\n\n"
      "Every function of this module by name, with the width of its result in bits (0 for LPCSwapNibbles, "
      "which always answers 0).");
}
