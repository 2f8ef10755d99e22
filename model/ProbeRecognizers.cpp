/*
 * Keeps one recognizer object per slot of each group and fills it from the setup. Translate looks
 * up the assigned event, has PairPatternBytes turn its texts into byte pairs and adds each pair as
 * an eight-bit field.
 */
#include "model/ProbeRecognizers.h"

#include <vector>

#include "model/Recognizers.h"
#include "setup/CvxTamberEventRcg.h"
#include "setup/CvxTamberSetup.h"

namespace {
constexpr int kBytesPerWord = 4;
constexpr int kByteBits = 8;
}  // namespace

ProbeRecognizers::ProbeRecognizers(int32_t patternWords) {
  for (auto& group : Recognizers_) {
    for (auto& recognizer : group) recognizer = std::make_unique<CvxTamberEventRcg>(patternWords);
  }
}

ProbeRecognizers::~ProbeRecognizers() = default;

CvxTamberEventRcg& ProbeRecognizers::Recognizer(int32_t group, int32_t recognizer) const {
  // A negative index converts to a huge unsigned one, so at() throws for it too.
  return *Recognizers_.at(group).at(recognizer);
}

bool ProbeRecognizers::Translate(int32_t group, int32_t recognizer, const CvxTamberSetup& setup) {
  if (group < 0 || group >= kGroupCount || recognizer < 0 || recognizer >= kRecognizersPerGroup) return false;
  CvxTamberEventRcg& rcg = Recognizer(group, recognizer);
  rcg.ResetPattern();
  const CvxTamberEvent* event = setup.GetEvent(setup.GetRecognizerEvent(group, recognizer));
  if (!event) return false;
  const std::vector<PatternByte> bytes = PairPatternBytes(
      event->GetData(), event->GetMask(), static_cast<size_t>(rcg.GetWordCount()) * kBytesPerWord);
  for (size_t j = 0; j < bytes.size(); ++j) {
    // Byte 6 goes to word 1 at bit 16: 6 / 4 = 1 and (6 mod 4) * 8 = 16.
    const int32_t word = static_cast<int32_t>(j / kBytesPerWord);
    const int32_t position = static_cast<int32_t>(j % kBytesPerWord) * kByteBits;
    if (!rcg.AddField(word, position, kByteBits, true, bytes[j].data, bytes[j].mask)) {
      // Drops the bytes added before the refused one, so no partial pattern remains.
      rcg.ResetPattern();
      return false;
    }
  }
  return true;
}
