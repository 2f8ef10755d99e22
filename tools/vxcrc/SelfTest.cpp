#include "tools/vxcrc/SelfTest.h"

#include <string>
#include <vector>

#include "crc/CheckValues.h"
#include "tools/vxcrc/HexText.h"

namespace vxcrc {
namespace {

// An empty text when the check passes, else what went wrong.
std::string Check(const ProtocolLibrary& library, const vx::crc::CheckValue& check, int bits) {
  std::string error;
  const vx::crc::ExportFunction function = library.Find(check.name, error);
  if (function == nullptr) return error;
  std::vector<uint8_t> frame(check.input.begin(), check.input.end());
  const auto result = static_cast<uint32_t>(function(frame.data(), static_cast<uint32_t>(frame.size())));
  if (result != check.result) {
    return "result " + FormatResult(result, bits) + ", expected " + FormatResult(check.result, bits);
  }
  const std::string_view expected = check.bufferAfter.empty() ? check.input : check.bufferAfter;
  if (std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()) != expected) {
    const std::vector<uint8_t> wanted(expected.begin(), expected.end());
    return "buffer " + FormatHexBytes(frame) + ", expected " + FormatHexBytes(wanted);
  }
  return {};
}

}  // namespace

bool RunSelfTest(const ProtocolLibrary& library, std::ostream& out) {
  int failed = 0;
  for (const vx::crc::CheckValue& check : vx::crc::kCheckValues) {
    const vx::crc::ExportInfo* info = vx::crc::FindExport(check.name);
    const int bits = info ? info->resultBits : 32;
    const std::string problem = Check(library, check, bits);
    if (problem.empty()) {
      out << "ok    " << check.name << " " << FormatResult(check.result, bits) << "\n";
    } else {
      out << "FAIL  " << check.name << ": " << problem << "\n";
      ++failed;
    }
  }
  const size_t total = vx::crc::kCheckValues.size();
  if (failed == 0) {
    out << "self-test: all " << total << " checks passed (" << library.path() << ")\n";
  } else {
    out << "self-test: " << failed << " of " << total << " checks FAILED (" << library.path() << ")\n";
  }
  return failed == 0;
}

}  // namespace vxcrc
