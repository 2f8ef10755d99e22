#include "python/ExportCall.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace vx::python {
namespace {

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
  const std::string name(spec.info->name);
  if (!PyBuffer_IsContiguous(&view, 'C')) {
    throw py::buffer_error(name + "() needs its frame as one contiguous block of memory; this '" +
                           TypeName(object) + "' is a strided view (copy it first, e.g. bytearray(view))");
  }
  if (spec.writes() && view.readonly) {
    throw py::type_error(name + "() writes into its frame (" + std::string(spec.info->writes) +
                         "), so it needs a writable buffer such as a bytearray, not read-only '" +
                         TypeName(object) + "'");
  }
  if (static_cast<uint64_t>(view.len) > std::numeric_limits<uint32_t>::max()) {
    throw std::overflow_error(name + "() takes at most 4 GiB - 1 bytes (a 32-bit count), not " +
                              std::to_string(view.len));
  }
}

}  // namespace

uint32_t CallExport(const ExportSpec& spec, py::handle object) {
  if (!PyObject_CheckBuffer(object.ptr())) {
    throw py::type_error(std::string(spec.info->name) + "() takes " + AcceptedTypes(spec) + ", not '" +
                         TypeName(object) + "'");
  }
  const BufferView frame(object);
  CheckFrame(spec, object, frame.view());
  int32_t result = 0;
  if (frame.count() >= kReleaseLockFrom) {
    py::gil_scoped_release unlocked;
    result = spec.function(frame.bytes(), frame.count());
  } else {
    result = spec.function(frame.bytes(), frame.count());
  }
  const uint64_t mask = (uint64_t{1} << spec.info->resultBits) - 1;
  return static_cast<uint32_t>(static_cast<uint32_t>(result) & mask);
}

}  // namespace vx::python
