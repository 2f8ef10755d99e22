#pragma once
// A simulated install for one test: a temporary add-ins folder with the V7108's FPGA and
// Stimulus folders, and a test registry whose host Locations key names that folder. Also builds Intel HEX
// record lines.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestRegistry.h"
#include "tools/vxbits/HexRecord.h"

namespace addins_test {

class AddInsTree {
 public:
  // withLocations false: a registry without the Locations key (the add-in folder unknown).
  explicit AddInsTree(bool withLocations = true)
      : root_(NewRoot()), registry_(RegistryBody(root_, withLocations)) {
    std::filesystem::create_directories(Fpga());
    std::filesystem::create_directories(Stimulus());
  }
  ~AddInsTree() {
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
  static std::filesystem::path NewRoot() {
    static int serial = 0;
    return std::filesystem::temp_directory_path() /
           ("vx-addins-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
  }
  static std::string RegistryBody(const std::filesystem::path& root, bool withLocations) {
    if (!withLocations) return "";
    return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane Technologies\\Logic Analyzer\\1.0\\Locations]\r\n"
           "\"AddIns\"=\"" +
           (root / "addins").string() + "\"\r\n";
  }

  std::filesystem::path root_;
  TestRegistry registry_;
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
