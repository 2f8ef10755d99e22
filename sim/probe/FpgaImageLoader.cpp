#include "sim/probe/FpgaImageLoader.h"

namespace sim {

void FpgaImageLoader::Start(uint8_t image, uint64_t now, LoadConditions conditions) {
  loads_.push_back(image);
  image_ = image;
  startedAt_ = now;
  const bool loadable = image < kImageCount && conditions.controlCleared && conditions.flashHoldsBits;
  started_ = loadable && !conditions.failed ? ImageState::Loading : ImageState::Failed;
}

ImageState FpgaImageLoader::State(uint64_t now, uint32_t loadMs) const {
  if (started_ == ImageState::Loading && now - startedAt_ >= loadMs) return ImageState::Loaded;
  return started_;
}

uint8_t FpgaImageLoader::Status(uint64_t now, uint32_t loadMs, bool flashHoldsBits) const {
  return static_cast<uint8_t>((flashHoldsBits ? kLoadPossible : 0) |
                              static_cast<uint8_t>(State(now, loadMs)));
}

uint8_t FpgaImageLoader::Loaded(uint64_t now, uint32_t loadMs) const {
  return State(now, loadMs) == ImageState::Loaded ? image_ : kNoImage;
}

void FpgaImageLoader::PowerOn() {
  started_ = ImageState::None;
  image_ = kNoImage;
}

}  // namespace sim
