#pragma once
// One probe packet recognizer: pattern words of 32 bits; word w compares packet bytes 4w to
// 4w + 3, byte j at bits 8 * (j mod 4) of word j / 4.
#include <cstdint>
#include <vector>

#include "setup/CvxPktPattRsc.h"

class CvxTamberEventRcg {
 public:
  explicit CvxTamberEventRcg(int32_t wordCount);
  virtual ~CvxTamberEventRcg() = default;

  // Every word matches anything again.
  void ResetPattern();
  // Adds a field to word (see CvxPktPattRsc::AddField); refused for a word outside the
  // recognizer or a field that does not fit in 32 bits.
  bool AddField(int32_t word, int32_t bitPosition, int32_t width, bool equal, uint32_t value, uint32_t mask);
  // GetImageSize() bytes: from the last word down to word 0, nibble 7 down to 0, each
  // nibble's table high byte first.
  std::vector<uint8_t> GetRegisterImage() const;

  int32_t GetWordCount() const { return wordCount_; }
  int32_t GetImageSize() const { return imageSize_; }
  // nullptr for a word outside the recognizer.
  const CvxPktPattRsc32* GetWord(int32_t word) const;

 private:
  int32_t wordCount_;
  int32_t imageSize_;
  std::vector<CvxPktPattRsc32> words_;
};
