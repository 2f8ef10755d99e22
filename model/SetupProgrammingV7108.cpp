// The InfiniBand probe scrambles with one pair of registers.
#include "model/CvxV7108Model.h"
#include "model/ProbeRegisters.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {
constexpr uint8_t kScramblingOn = 0x00;
constexpr uint8_t kScramblingOff = 0xFF;
}  // namespace

bool CvxV7108Model::WriteScrambling() {
  uint8_t value = kScramblingOff;
  const uint32_t mode = setup_.GetScrambleMode();
  // Modes 0 (1.0) and 2 (1.0a) both scramble; the self test never does.
  if (setup_.GetAcqMode() != Code(AcqMode::SelfTest) && (mode == 0 || mode == 2)) value = kScramblingOn;
  const int32_t module = PrimaryModule();
  return VerifiedWrite8(module, probe_reg::Scrambling0, value) &&
         VerifiedWrite8(module, probe_reg::Scrambling1, value);
}
