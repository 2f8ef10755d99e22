#include "setup/CvxTamberEventRcg.h"

#include <algorithm>

namespace {
constexpr int32_t kImageBytesPerWord = 16;  // 8 nibble tables of 2 bytes
constexpr int32_t kWordBits = 32;
}  // namespace

CvxTamberEventRcg::CvxTamberEventRcg(int32_t wordCount)
    : wordCount_(std::max(wordCount, 0)),
      imageSize_(wordCount_ * kImageBytesPerWord),
      words_(static_cast<size_t>(wordCount_)) {
  ResetPattern();
}

void CvxTamberEventRcg::ResetPattern() {
  for (auto& word : words_) word.Reset();
}

bool CvxTamberEventRcg::AddField(int32_t word, int32_t bitPosition, int32_t width, bool equal, uint32_t value,
                                 uint32_t mask) {
  if (word < 0 || word >= wordCount_) return false;
  if (bitPosition < 0 || width < 0 || int64_t{bitPosition} + width > kWordBits) return false;
  return words_[static_cast<size_t>(word)].AddField(word, bitPosition, width, equal, value, mask);
}

std::vector<uint8_t> CvxTamberEventRcg::GetRegisterImage() const {
  std::vector<uint8_t> image;
  image.reserve(static_cast<size_t>(imageSize_));
  for (auto word = words_.rbegin(); word != words_.rend(); ++word) {
    for (int32_t nibble = word->GetNibbleCount() - 1; nibble >= 0; --nibble) {
      const uint16_t table = word->GetNibbleTable(nibble);
      image.push_back(static_cast<uint8_t>(table >> 8));
      image.push_back(static_cast<uint8_t>(table & 0xFF));
    }
  }
  return image;
}

const CvxPktPattRsc32* CvxTamberEventRcg::GetWord(int32_t word) const {
  if (word < 0 || word >= wordCount_) return nullptr;
  return &words_[static_cast<size_t>(word)];
}
