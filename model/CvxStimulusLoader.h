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
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

class CvxTamberBModel;

namespace platform {
class TextFileReader;
}

class CvxStimulusLoader {
 public:
  static constexpr size_t kMaxImageBytes = 4096;
  static constexpr size_t kBlockBytes = 256;

  explicit CvxStimulusLoader(CvxTamberBModel& model);

  // The setup's file of the group, else the default file of the Stimulus folder for the
  // lane mode; empty for a lane mode without one.
  VxString FilePath(int32_t group) const;
  bool Load();

  // The image of logical lane k fed by physical lane p, read from the file's start; false
  // when a symbol line has fewer tokens or the image would pass 4096 bytes.
  bool BuildLaneImage(platform::TextFileReader& file, size_t lane, int physicalLane,
                      std::vector<uint8_t>& image) const;

 private:
  // Loads one group's lanes; false when the load fails. A failed lane select stops the
  // remaining lanes at once; a malformed file or a failed data write lets them select their
  // lane but write nothing more.
  bool LoadGroup(platform::TextFileReader& file, int32_t group, int32_t& lanesDone);
  bool WriteLaneImage(int physicalLane, const std::vector<uint8_t>& image);
  // The value and control flag of one token.
  void SymbolBytes(std::string_view token, int physicalLane, uint8_t& value, uint8_t& control) const;

  CvxTamberBModel& model_;
};
