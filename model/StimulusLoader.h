#pragma once
// Loading the stimulus memories of the B board from the stimulus data files, one file per
// group. Part of the model (which owns it and offers its operations under their own names).
//
// A stimulus file is text: each line that has a token and does not start with "#" is one
// symbol time, its k-th token the symbol of logical lane k: a control symbol name of the
// model's table, "PHY" (a data symbol holding the lane code of the lane's physical lane), or
// a hexadecimal data value (its low 8 bits). A lane's image is two bytes per symbol (value,
// then 1 for a control symbol or 0 for data), at most 4096 bytes; it is written in blocks of
// 256 bytes into the data register of the lane's half after the lane select, then the last
// index (symbols - 1).
//
// A file is read once per load, whole, before any of its lanes is written, and refused with
// one message naming the file, its first bad line and why: a symbol line with fewer tokens
// than the group loads lanes, more than 2048 symbol lines, a line longer than 4096
// characters, or no symbol line at all. A refused or missing file stops the loading with
// its message (each refusal once per load, for the group that met it: a group that loads more
// lanes of a file than an earlier one may be refused where that one was not), the groups
// before it stay loaded, and the setup goes on. The cable check that follows an apply loads
// again from what the apply read, unless a file changed, and does not repeat its messages.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/Text.h"

class CvxTamberBModel;

class StimulusLoader {
 public:
  static constexpr size_t kMaxImageBytes = 4096;
  static constexpr size_t kMaxSymbolLines = kMaxImageBytes / 2;
  static constexpr size_t kBlockBytes = 256;
  static constexpr size_t kMaxLineBytes = 4096;
  static constexpr size_t kMaxLanes = 16;

  explicit StimulusLoader(CvxTamberBModel& model);

  // The setup's file of the group, else the default file of the Stimulus folder for the
  // lane mode; empty for a lane mode without one (or without the folder).
  VxString FilePath(int32_t group) const;
  bool Load();

 private:
  enum class SymbolKind : uint8_t { Data, Control, PhysicalLane };
  struct Symbol {
    uint8_t value = 0;
    SymbolKind kind = SymbolKind::Data;
  };
  struct SymbolLine {
    uint64_t number = 0;  // in the file, from 1
    size_t tokens = 0;    // counted up to kMaxLanes
    std::array<Symbol, kMaxLanes> symbols{};
  };
  // One file as read: its symbol lines, or why it cannot be loaded.
  struct StimulusFile {
    VxString path;
    platform::FileStamp stamp;
    uint64_t load = 0;  // the load that read it
    bool opened = false;
    uint64_t badLine = 0;  // a line that stopped the reading (0: none)
    const char16_t* badReason = nullptr;
    std::vector<SymbolLine> lines;
    // The refusals said since the file was read: a group that loads more lanes of a file
    // than an earlier one can be refused where that one was not.
    std::vector<VxString> said;
  };

  VxString DefaultFileName(int32_t group) const;
  StimulusFile& FileOf(const VxString& path);
  void Read(StimulusFile& file) const;
  Symbol SymbolOf(std::string_view token) const;
  // The lanes the group loads: its logical lanes up to the first without a physical lane.
  std::vector<int> GroupLanes(int32_t group) const;
  // The message that refuses the file for these lanes; empty when it loads.
  VxString Refusal(const StimulusFile& file, size_t lanes) const;
  // Loads one group's lanes; false when a lane select or a data write fails.
  bool LoadGroup(const StimulusFile& file, const std::vector<int>& lanes, int32_t& lanesDone);
  bool WriteLaneImage(int physicalLane, const std::vector<uint8_t>& image);

  CvxTamberBModel& model_;
  std::vector<StimulusFile> files_;  // the files of the last load, kept for the cable check
  uint64_t loads_ = 0;
};
