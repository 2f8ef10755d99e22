// vxbits: writes the Intel HEX bits file that a version description (".ver") names, so the
// shipped FPGA folder carries bits that the simulated probe takes: an extended linear
// address record, data records of 16 bytes (a new extended address record at every 64 KiB),
// and the end-of-file record. The bytes follow from the version text, so every build makes
// the same file.
//
//   vxbits VERSION_FILE OUTPUT_FOLDER [--bytes N]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/PlainFileName.h"
#include "tools/vxbits/HexRecord.h"

namespace {

constexpr size_t kRecordData = 16;
constexpr size_t kDefaultBytes = 8192;
constexpr size_t kMaxBytes = 16u << 20;
constexpr uint32_t kSegmentBytes = 0x10000;

// FNV-1a of the version text seeds a xorshift generator.
uint32_t Seed(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash ? hash : 1;
}

int Fail(const std::string& text) {
  std::cerr << "vxbits: " << text << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--bytes"))
    return Fail("usage: vxbits VERSION_FILE OUTPUT_FOLDER [--bytes N]");
  size_t total = kDefaultBytes;
  if (argc == 5) {
    try {
      total = std::stoul(argv[4]);
    } catch (...) {
      return Fail("not a byte count: '" + std::string(argv[4]) + "'");
    }
    if (total == 0 || total > kMaxBytes) return Fail("the byte count must be 1 .. 16777216");
  }
  std::ifstream description(argv[1]);
  std::vector<std::string> lines;
  for (std::string line; lines.size() < 5 && std::getline(description, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (!description.is_open() || lines.size() < 5)
    return Fail(std::string("not a version description: ") + argv[1]);
  // The add-in's rule, so that every name it offers gets its bits; a name is still needed
  // to write a file.
  if (lines[4].empty() || !IsPlainFileName(lines[4]))
    return Fail("the bits file name must be a plain file name: '" + lines[4] + "'");
  const std::string path = std::string(argv[2]) + "/" + lines[4];
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot write " + path);

  uint32_t state = Seed(lines[0]);
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<uint8_t>(state);
  };
  for (uint32_t address = 0; address < total; address += kRecordData) {
    if (address % kSegmentBytes == 0) {
      const auto segment = static_cast<uint16_t>(address / kSegmentBytes);
      const uint8_t word[] = {static_cast<uint8_t>(segment >> 8), static_cast<uint8_t>(segment)};
      out << vxbits::HexRecord(4, 0, word) << "\r\n";
    }
    std::vector<uint8_t> data(std::min<size_t>(kRecordData, total - address));
    for (uint8_t& byte : data) byte = next();
    out << vxbits::HexRecord(0, static_cast<uint16_t>(address % kSegmentBytes), data) << "\r\n";
  }
  out << vxbits::HexRecord(1, 0, {}) << "\r\n";
  out.close();
  if (!out) return Fail("cannot write " + path);
  return 0;
}
