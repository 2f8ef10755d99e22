#pragma once
// One pattern word of a packet recognizer: a 16-bit match table per 4-bit nibble; bit x
// of a nibble's table is set when the nibble value x is accepted.
#include <cstdint>
#include <vector>

class CvxPktPattRsc {
 public:
  CvxPktPattRsc(int32_t bitWidth, int32_t nibbleCount);
  virtual ~CvxPktPattRsc() = default;

  // Unbound, nothing used, every nibble accepts every value.
  void Reset();
  // Narrows the tables by a field of width bits at bitPosition: the bits selected by mask
  // must equal value (or differ from it, when equal is false). index is the word's place in
  // its recognizer (-1 = do not bind). Refused when the word is bound to another index, when
  // the field overlaps an earlier one, or when the position lies outside 0..31 or the width
  // outside 0..32.
  bool AddField(int32_t index, int32_t bitPosition, int32_t width, bool equal, uint32_t value, uint32_t mask);
  // The table of one nibble: values x with (x AND m) = v, complemented when equal is false.
  static uint16_t Match(bool equal, uint32_t v, uint32_t m);

  int32_t GetBitWidth() const { return bitWidth_; }
  int32_t GetNibbleCount() const { return nibbleCount_; }
  int32_t GetBoundIndex() const { return boundIndex_; }
  uint32_t GetUsedMask() const { return usedMask_; }
  // 0 for a nibble outside the word.
  uint16_t GetNibbleTable(int32_t nibble) const;

 private:
  int32_t bitWidth_;
  int32_t nibbleCount_;
  int32_t boundIndex_ = -1;
  uint32_t usedMask_ = 0;
  std::vector<uint16_t> nibbleTables_;
};

class CvxPktPattRsc32 : public CvxPktPattRsc {
 public:
  CvxPktPattRsc32() : CvxPktPattRsc(32, 8) {}
};
