#pragma once
// The probe's sixteen packet recognizers, four on each group W..Z, in their translated form:
// each holds the pattern of the event the setup assigns to it, ready for its register image.
#include <array>
#include <cstdint>
#include <memory>

#include "setup/SetupCodes.h"

class CvxTamberEventRcg;
class CvxTamberSetup;

constexpr int32_t kRecognizersPerGroup = 4;

class ProbeRecognizers {
 public:
  // Every recognizer has patternWords 32-bit pattern words.
  explicit ProbeRecognizers(int32_t patternWords);
  ~ProbeRecognizers();
  ProbeRecognizers(const ProbeRecognizers&) = delete;
  ProbeRecognizers& operator=(const ProbeRecognizers&) = delete;

  // Throws std::out_of_range outside 0..3.
  CvxTamberEventRcg& Recognizer(int32_t group, int32_t recognizer) const;

  // The pattern of the event that the setup assigns to the recognizer: byte j of the event's
  // data and mask at bits 8 * (j mod 4) of word j / 4, as many bytes as the words hold. False
  // for a group or recognizer outside 0..3 (nothing changes), and, with the pattern left
  // matching everything, for no event and for a field the recognizer refuses.
  bool Translate(int32_t group, int32_t recognizer, const CvxTamberSetup& setup);

 private:
  std::array<std::array<std::unique_ptr<CvxTamberEventRcg>, kRecognizersPerGroup>, kGroupCount> Recognizers_;
};
