// The vxprotocols Python module: every export of the checksum library as a function that takes
// any contiguous buffer without copying it.
//
// The exports are plain module functions (a method table of the module), not pybind11
// functions, so that help() and inspect see functions of this module taking `frame`; pybind11
// makes the module and names().
#include <pybind11/pybind11.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "crc/LinkedExports.h"
#include "python/ExportCall.h"

namespace py = pybind11;

namespace vx::python {
namespace {

constexpr size_t kExportCount = vx::crc::kExports.size();

std::string Docstring(const ExportSpec& spec) {
  std::string text = std::string(spec.info->name) + "($module, frame, /)\n--\n\n";
  if (spec.info->resultBits == 0) {
    text += std::string(spec.info->frame) + ".\nResult: always 0.\n";
  } else {
    text += std::string(spec.info->result) + " of " + std::string(spec.info->frame) + ".\n";
    text += "Result: an int of " + std::to_string(spec.info->resultBits) + " bits.\n";
  }
  text += "Algorithm: " + std::string(spec.info->matches) + ".\n";
  text += spec.writes() ? "Frame: a writable bytes-like object, read in place; " +
                              std::string(spec.info->writes) + ".\n"
                        : std::string("Frame: any bytes-like object, read in place and left unchanged.\n");
  if (!spec.info->limits.empty()) text += "Limits: " + std::string(spec.info->limits) + ".\n";
  text += "Frames over 4 GiB raise OverflowError.";
  return text;
}

// The one argument, `frame`, given positionally; else the TypeError that says how to call.
bool TakesOneFrame(const char* name, Py_ssize_t count, PyObject* keywords) {
  const Py_ssize_t keywordCount = keywords == nullptr ? 0 : PyTuple_GET_SIZE(keywords);
  if (keywordCount > 0) {
    PyErr_Format(PyExc_TypeError, "%s() takes its argument 'frame' by position only: %s(frame), not %S=...",
                 name, name, PyTuple_GET_ITEM(keywords, 0));
    return false;
  }
  if (count != 1) {
    PyErr_Format(PyExc_TypeError, "%s() takes 1 argument, 'frame' (%zd given)", name, count);
    return false;
  }
  return true;
}

// The export at `Index` of the list, as a METH_FASTCALL | METH_KEYWORDS function.
template <size_t Index>
PyObject* CallExportAt(PyObject* /*module*/, PyObject* const* arguments, Py_ssize_t count,
                       PyObject* keywords) {
  const ExportSpec spec{&vx::crc::kExports[Index], vx::crc::kLinkedExports[Index].function};
  // The names are the list's string literals, so their views end in a terminating zero.
  if (!TakesOneFrame(spec.info->name.data(), count, keywords)) return nullptr;
  try {
    return PyLong_FromUnsignedLong(CallExport(spec, arguments[0]));
  } catch (py::error_already_set& error) {
    error.restore();
  } catch (const py::builtin_exception& error) {
    error.set_error();
  } catch (const std::overflow_error& error) {
    PyErr_SetString(PyExc_OverflowError, error.what());
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
  }
  return nullptr;
}

PyObject* Names(PyObject* /*module*/, PyObject* /*unused*/) {
  PyObject* widths = PyDict_New();
  if (widths == nullptr) return nullptr;
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) {
    PyObject* bits = PyLong_FromLong(info.resultBits);
    const std::string name(info.name);
    if (bits == nullptr || PyDict_SetItemString(widths, name.c_str(), bits) != 0) {
      Py_XDECREF(bits);
      Py_DECREF(widths);
      return nullptr;
    }
    Py_DECREF(bits);
  }
  return widths;
}

constexpr char kNamesDoc[] =
    "names($module, /)\n--\n\n"
    "Every function of this module by name, with the width of its result in bits (0 for LPCSwapNibbles, "
    "which always answers 0).";

// The module's method table: one entry an export, names() and the closing empty entry. It and the
// docstrings it points to live as long as the process, as the interpreter needs them to.
template <size_t... Index>
PyMethodDef* ExportMethods(std::index_sequence<Index...> /*indexes*/) {
  static const std::array<std::string, kExportCount> docstrings = {
      Docstring({&vx::crc::kExports[Index], vx::crc::kLinkedExports[Index].function})...};
  static std::array<std::string, kExportCount> names = {std::string(vx::crc::kExports[Index].name)...};
  // CPython keeps every kind of function as a PyCFunction and calls it by its flags.
  static std::array<PyMethodDef, kExportCount + 2> methods = {
      PyMethodDef{names[Index].c_str(),
                  reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&CallExportAt<Index>)),
                  METH_FASTCALL | METH_KEYWORDS, docstrings[Index].c_str()}...,
      PyMethodDef{"names", &Names, METH_NOARGS, kNamesDoc}, PyMethodDef{nullptr, nullptr, 0, nullptr}};
  return methods.data();
}

}  // namespace
}  // namespace vx::python

PYBIND11_MODULE(vxprotocols, module) {
  using namespace vx::python;
  module.doc() =
      "The vxProtocols checksum library: CRC and parity functions of bus protocols (InfiniBand, PCI Express, "
      "Serial ATA, SAS, RapidIO, CAN, FlexRay, SPI-4.2, CSIX, Advanced Switching, WiMedia, LPC).\n\n"
      "Each function takes a frame (any contiguous bytes-like object, read in place) and returns the result "
      "as an int of the documented width. The functions that write into their frame need a writable one. "
      "A frame length outside a function's limits gives 0 and leaves the frame unchanged.";
  module.attr("__version__") = VX_PROJECT_VERSION;
  if (PyModule_AddFunctions(module.ptr(), ExportMethods(std::make_index_sequence<kExportCount>{})) != 0) {
    throw py::error_already_set();
  }
}
