// vxcrc: checks a captured frame with one of the vxProtocols exports.
#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <string>
#include <string_view>

#include "crc/ExportList.h"
#include "platform/Process.h"
#include "tools/vxcrc/CommandLine.h"
#include "tools/vxcrc/FrameInput.h"
#include "tools/vxcrc/HexText.h"
#include "tools/vxcrc/ProtocolLibrary.h"
#include "tools/vxcrc/SelfTest.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitSelfTestFailed = 1;
constexpr int kExitBadInput = 2;

// Names and paths from the command line may hold line breaks; the error stays one line.
std::string OnOneLine(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string line;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      line += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
    } else {
      line += c;
    }
  }
  return line;
}

int Fail(const std::string& problem) {
  std::cerr << "vxcrc: " << OnOneLine(problem) << "\n";
  return kExitBadInput;
}

void ListExports() {
  for (const vx::crc::ExportInfo& info : vx::crc::kExports) {
    std::cout << std::left << std::setw(28) << info.name << info.result
              << (info.changesBuffer ? " (changes the buffer)" : "") << "\n";
  }
}

int Compute(const vxcrc::Options& options, const vx::crc::ExportInfo& info,
            const vxcrc::ProtocolLibrary& library) {
  std::string error;
  const vx::crc::ExportFunction function = library.Find(info.name, error);
  if (function == nullptr) return Fail(error);
  std::optional<std::vector<uint8_t>> frame = vxcrc::ReadFrame(options, error);
  if (!frame) return Fail(error);
  const auto result = static_cast<uint32_t>(function(frame->data(), static_cast<uint32_t>(frame->size())));
  std::cout << vxcrc::FormatResult(result, info.resultBits) << "\n";
  if (options.showBuffer) {
    std::cout << "buffer: " << (info.changesBuffer ? vxcrc::FormatHexBytes(*frame) : "unchanged") << "\n";
  }
  return kExitOk;
}

int Run(int argc, char** argv) {
  vxcrc::Options options;
  std::string text;
  switch (vxcrc::ParseCommandLine(platform::ProgramArguments(argc, argv), options, text)) {
    case vxcrc::ParseOutcome::Wrong:
      return Fail(text + " (vxcrc --help shows the usage)");
    case vxcrc::ParseOutcome::Shown:
      std::cout << text;
      return kExitOk;
    case vxcrc::ParseOutcome::Run:
      break;
  }
  if (options.action == vxcrc::Action::List) {
    ListExports();
    return kExitOk;
  }
  const vx::crc::ExportInfo* info = nullptr;
  if (options.action == vxcrc::Action::Compute) {
    info = vx::crc::FindExport(options.exportName);
    if (info == nullptr) return Fail("unknown export '" + options.exportName + "' (vxcrc --list names them)");
  }
  std::string error;
  const std::string path = options.libraryPath.empty() ? vxcrc::DefaultLibraryPath() : options.libraryPath;
  const std::unique_ptr<vxcrc::ProtocolLibrary> library = vxcrc::ProtocolLibrary::Open(path, error);
  if (!library) return Fail(error);
  if (!library->HasAnyExport()) {
    return Fail("'" + path + "' is not the checksum library: it has none of the " +
                std::to_string(vx::crc::kExports.size()) + " checksum exports");
  }
  if (options.action == vxcrc::Action::SelfTest) {
    return vxcrc::RunSelfTest(*library, std::cout) ? kExitOk : kExitSelfTestFailed;
  }
  return Compute(options, *info, *library);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& exception) {
    return Fail(std::string("internal error: ") + exception.what());
  } catch (...) {
    return Fail("internal error");
  }
}
