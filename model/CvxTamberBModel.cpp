#include "model/CvxTamberBModel.h"

#include "model/StimulusLoader.h"
#include "setup/SetupCodes.h"

namespace {

struct ControlSymbol {
  const char16_t* name;
  uint8_t code;
};

// The PCI Express 8b/10b control symbols.
constexpr ControlSymbol kBBoardSymbols[] = {
    {u"COM", 0xBC}, {u"STP", 0xFB}, {u"SDP", 0x5C}, {u"END", 0xFD}, {u"EDB", 0xFE},
    {u"PAD", 0xF7}, {u"SKP", 0x1C}, {u"FTS", 0x3C}, {u"IDL", 0x7C},
};

}  // namespace

CvxTamberBModel::CvxTamberBModel(CvxProbeAddInBase& addIn, CvxTamberSetup& setup, int32_t patternWords,
                                 int32_t protocol, int32_t probeKind)
    : CvxTamberModel(addIn, setup, patternWords, protocol, probeKind),
      stimulus_(std::make_unique<StimulusLoader>(*this)) {
  for (const ControlSymbol& symbol : kBBoardSymbols) Symbols_[symbol.name] = symbol.code;
}

CvxTamberBModel::~CvxTamberBModel() = default;

bool CvxTamberBModel::LaneModeSupported(uint32_t laneMode) const { return laneMode != Code(LaneMode::X12); }

uint8_t CvxTamberBModel::FpgaProtocolId() const { return 1; }

VxString CvxTamberBModel::ProductKeyPath() const { return u"\\Corvane\\V7104B"; }

bool CvxTamberBModel::SymbolCode(const VxString& name, uint8_t& code) const {
  const auto found = Symbols_.find(name);
  if (found == Symbols_.end()) return false;
  code = found->second;
  return true;
}

uint32_t CvxTamberBModel::BistCounter(BistCounterKind kind, int32_t lane) const {
  if (lane < 0 || lane >= kLaneCount) return 0;
  return BistCounters_[kind][lane];
}

uint32_t CvxTamberBModel::BistCycleCount(int32_t lane) const { return BistCounter(BistCycles, lane); }
uint32_t CvxTamberBModel::BistErrorCount(int32_t lane) const { return BistCounter(BistErrors, lane); }
uint32_t CvxTamberBModel::BistCodeErrorCount(int32_t lane) const { return BistCounter(BistCodeErrors, lane); }
uint32_t CvxTamberBModel::BistDisparityErrorCount(int32_t lane) const {
  return BistCounter(BistDisparityErrors, lane);
}
uint32_t CvxTamberBModel::BistFifoErrorCount(int32_t lane) const { return BistCounter(BistFifoErrors, lane); }
