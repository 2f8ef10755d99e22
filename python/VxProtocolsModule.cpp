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

// Frames this long and longer are checksummed with the interpreter lock released, so other
// threads run meanwhile; for shorter ones releasing it costs more than it gives.
constexpr Py_ssize_t kReleaseLockFrom = 64 * 1024;

struct ExportSpec {
  const ModuleExport* entry;
  const vx::crc::ExportInfo* info;
  bool writes() const { return info->changesBuffer; }
};

std::string TypeName(py::handle object) { return Py_TYPE(object.ptr())->tp_name; }

std::string AcceptedTypes(const ExportSpec& spec) {
  return spec.writes()
             ? "a writable bytes-like object (bytearray, memoryview of a writable buffer, array.array or "
               "a NumPy array)"
             : "a bytes-like object (bytes, bytearray, memoryview, array.array or a NumPy array)";
}

// An object's memory, held for the length of one call.
class BufferView {
 public:
  explicit BufferView(py::handle object) {
    // Strides are asked for so that a strided view comes back and is refused with our message.
    if (PyObject_GetBuffer(object.ptr(), &view_, PyBUF_STRIDES) != 0) throw py::error_already_set();
  }
  ~BufferView() { PyBuffer_Release(&view_); }
  BufferView(const BufferView&) = delete;
  BufferView& operator=(const BufferView&) = delete;

  const Py_buffer& view() const { return view_; }
  uint8_t* bytes() const { return static_cast<uint8_t*>(view_.buf); }
  uint32_t count() const { return static_cast<uint32_t>(view_.len); }

 private:
  Py_buffer view_{};
};

// Refuses a frame the export cannot take, before anything reads it.
void CheckFrame(const ExportSpec& spec, py::handle object, const Py_buffer& view) {
  const std::string name(spec.entry->name);
  if (!PyBuffer_IsContiguous(&view, 'C')) {
    throw py::buffer_error(name + "() needs its frame as one contiguous block of memory; this '" +
                           TypeName(object) + "' is a strided view (copy it first, e.g. bytearray(view))");
  }
  if (spec.writes() && view.readonly) {
    throw py::type_error(name + "() writes into its frame (" + std::string(spec.entry->writes) +
                         "), so it needs a writable buffer such as a bytearray, not read-only '" +
                         TypeName(object) + "'");
  }
  if (static_cast<uint64_t>(view.len) > std::numeric_limits<uint32_t>::max()) {
    throw std::overflow_error(name + "() takes at most 4 GiB - 1 bytes (a 32-bit count), not " +
                              std::to_string(view.len));
  }
}

uint32_t Call(const ExportSpec& spec, py::handle object) {
  if (!PyObject_CheckBuffer(object.ptr())) {
    throw py::type_error(std::string(spec.entry->name) + "() takes " + AcceptedTypes(spec) + ", not '" +
                         TypeName(object) + "'");
  }
  const BufferView frame(object);
  CheckFrame(spec, object, frame.view());
  int32_t result = 0;
  if (frame.count() >= kReleaseLockFrom) {
    py::gil_scoped_release unlocked;
    result = spec.entry->function(frame.bytes(), frame.count());
  } else {
    result = spec.entry->function(frame.bytes(), frame.count());
  }
  const uint64_t mask = (uint64_t{1} << spec.info->resultBits) - 1;
  return static_cast<uint32_t>(static_cast<uint32_t>(result) & mask);
}

std::string Docstring(const ExportSpec& spec) {
  std::string text = std::string(spec.entry->name) + "($module, frame, /)\n--\n\n";
  if (spec.info->resultBits == 0) {
    text += std::string(spec.entry->frame) + ".\nResult: always 0.\n";
  } else {
    text += std::string(spec.info->result) + " of " + std::string(spec.entry->frame) + ".\n";
    text += "Result: an int of " + std::to_string(spec.info->resultBits) + " bits.\n";
  }
  text += spec.writes() ? "Frame: a writable bytes-like object, read in place; " +
                              std::string(spec.entry->writes) + ".\n"
                        : std::string("Frame: any bytes-like object, read in place and left unchanged.\n");
  if (!spec.entry->limits.empty()) text += "Limits: " + std::string(spec.entry->limits) + ".\n";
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
      "as an "
      "int of the documented width. The functions that write into their frame need a writable one.";
  module.attr("__version__") = VX_PROJECT_VERSION;
  py::options options;
  options.disable_function_signatures();  // each docstring starts with its own
  for (const ModuleExport& entry : kModuleExports) {
    const ExportSpec spec{&entry, vx::crc::FindExport(entry.name)};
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
