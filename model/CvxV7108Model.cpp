#include "model/CvxV7108Model.h"

#include "model/ProbeBus.h"
#include "model/ProbeRegisters.h"
#include "setup/CvxTamberSetup.h"
#include "setup/SetupCodes.h"

namespace {

// Added to the B board's table, or overwriting its entry ("SDP").
constexpr struct {
  const char16_t* name;
  uint8_t code;
} kInfiniBandSymbols[] = {{u"SDP", 0xFB}, {u"EGP", 0xFD}, {u"EBP", 0xFE}, {u"SLP", 0x5C}};

}  // namespace

CvxV7108Model::CvxV7108Model(CvxProbeAddInBase& addIn, CvxTamberSetup& setup)
    : CvxTamberBModel(addIn, setup, kPatternWords, Code(ProtocolCode::InfiniBand),
                      Code(ProbeKindCode::InfiniBand)) {
  for (const auto& symbol : kInfiniBandSymbols) Symbols_[symbol.name] = symbol.code;
}

CvxV7108Model::~CvxV7108Model() = default;

// A board revision 0 probe carries only 12x; while offline the board is not known yet.
bool CvxV7108Model::LaneModeSupported(uint32_t laneMode) const {
  if (laneMode == Code(LaneMode::X12)) return true;
  if (laneMode == Code(LaneMode::X1) || laneMode == Code(LaneMode::X4)) return !Online_ || BoardRev_ != 0;
  return false;
}

uint8_t CvxV7108Model::FpgaProtocolId() const { return 2; }

VxString CvxV7108Model::ProductKeyPath() const { return u"\\Corvane\\V7108"; }

// The InfiniBand probe scrambles with one pair of registers.
namespace {
constexpr uint8_t kScramblingOn = 0x00;
constexpr uint8_t kScramblingOff = 0xFF;
}  // namespace

bool CvxV7108Model::WriteScrambling() {
  uint8_t value = kScramblingOff;
  const uint32_t mode = setup_.GetScrambleMode();
  // Modes 0 (1.0) and 2 (1.0a) both scramble; the self test never does.
  if (setup_.GetAcqMode() != Code(AcqMode::SelfTest) && (mode == 0 || mode == 2)) value = kScramblingOn;
  const int32_t module = connections_.PrimaryModule();
  return bus_->VerifiedWrite8(module, probe_reg::Scrambling0, value) &&
         bus_->VerifiedWrite8(module, probe_reg::Scrambling1, value);
}
