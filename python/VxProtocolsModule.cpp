// The vxprotocols Python module: every export of the checksum library as a function that takes
// any contiguous buffer without copying it.
#include <pybind11/pybind11.h>

#include <string>

#include "crc/LinkedExports.h"
#include "python/ExportCall.h"

namespace py = pybind11;

namespace vx::python {
namespace {

std::string Docstring(const ExportSpec& spec) {
  std::string text = std::string(spec.info->name) + "($module, frame, /)\n--\n\n";
  if (spec.info->resultBits == 0) {
    text += std::string(spec.info->frame) + ".\nResult: always 0.\n";
  } else {
    text += std::string(spec.info->result) + " of " + std::string(spec.info->frame) + ".\n";
    text += "Result: an int of " + std::to_string(spec.info->resultBits) + " bits.\n";
  }
  text += spec.writes() ? "Frame: a writable bytes-like object, read in place; " +
                              std::string(spec.info->writes) + ".\n"
                        : std::string("Frame: any bytes-like object, read in place and left unchanged.\n");
  if (!spec.info->limits.empty()) text += "Limits: " + std::string(spec.info->limits) + ".\n";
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
  for (size_t i = 0; i < vx::crc::kExports.size(); ++i) {
    const ExportSpec spec{&vx::crc::kExports[i], vx::crc::kLinkedExports[i].function};
    module.def(
        std::string(spec.info->name).c_str(), [spec](py::handle frame) { return CallExport(spec, frame); },
        Docstring(spec).c_str());
  }
  module.def(
      "names",
      []() {
        py::dict widths;
        for (const vx::crc::ExportInfo& info : vx::crc::kExports) {
          widths[py::str(std::string(info.name))] = info.resultBits;
        }
        return widths;
      },
      "names($module, /)\n--\n\n"
      "Every function of this module by name, with the width of its result in bits (0 for LPCSwapNibbles, "
      "which always answers 0).");
}
