#pragma once
// A simulated install for one test: a temporary add-ins folder with the V7108's FPGA and
// Stimulus folders, and a registry file (pointed at by VX_REGISTRY while the object lives)
// whose host Locations key names that folder. Also builds Intel HEX record lines.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/vxbits/HexRecord.h"

namespace addins_test {

class AddInsTree {
 public:
  // withLocations false: a registry without the Locations key (the add-in folder unknown).
  explicit AddInsTree(bool withLocations = true) {
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("vx-addins-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(Fpga());
    std::filesystem::create_directories(Stimulus());
    std::ofstream registry(root_ / "registry.reg", std::ios::binary);
    registry << "Windows Registry Editor Version 5.00\r\n\r\n";
    if (withLocations)
      registry << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
               << "\"AddIns\"=\"" << (root_ / "addins").string() << "\"\r\n";
    registry.close();
    if (const char* previous = std::getenv("VX_REGISTRY")) previous_ = previous;
    hadPrevious_ = std::getenv("VX_REGISTRY") != nullptr;
    ::setenv("VX_REGISTRY", (root_ / "registry.reg").c_str(), 1);
  }
  ~AddInsTree() {
    if (hadPrevious_)
      ::setenv("VX_REGISTRY", previous_.c_str(), 1);
    else
      ::unsetenv("VX_REGISTRY");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  AddInsTree(const AddInsTree&) = delete;
  AddInsTree& operator=(const AddInsTree&) = delete;

  std::filesystem::path Fpga() const { return root_ / "addins" / "Corvane" / "V7108" / "FPGA"; }
  std::filesystem::path Stimulus() const { return root_ / "addins" / "Corvane" / "V7108" / "Stimulus"; }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // A version description for the V7108 of board revision 1.
  void WriteVersion(const std::string& file, const std::string& versionText, const std::string& bitsFile,
                    int boardRev = 1) const {
    Write(Fpga() / file, versionText + "\r\nProbeType 2\r\nBoardRev " + std::to_string(boardRev) + "\r\n" +
                             file + ".txt\r\n" + bitsFile + "\r\n");
  }

 private:
  std::filesystem::path root_;
  std::string previous_;
  bool hadPrevious_ = false;
};

using vxbits::HexRecord;

// An extended linear address record, `records` data records of 16 bytes, the end record.
inline std::string BitsFile(int records) {
  const uint8_t zero[] = {0, 0};
  std::string text = HexRecord(4, 0, zero) + "\r\n";
  for (int r = 0; r < records; ++r) {
    std::vector<uint8_t> data(16);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(r * 16 + i);
    text += HexRecord(0, static_cast<uint16_t>(r * 16), data) + "\r\n";
  }
  return text + HexRecord(1, 0, {}) + "\r\n";
}

}  // namespace addins_test
