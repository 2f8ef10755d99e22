// The add-in built without Qt: every window it would open is one message instead.
#include "addin/CvxProbeAddInV7108.h"
#include "setup/SetupCodes.h"

namespace {
constexpr char16_t kNoWindows[] = u"This build of the probe add-in has no windows, so they cannot be shown.";
}

void CvxProbeAddInV7108::RunMainWindow(std::optional<int32_t>) {
  ShowMessage(MessageSeverity::Error, kNoWindows);
}

void CvxProbeAddInV7108::RunLinkTestDialog(WindowChoice::Kind) {
  ShowMessage(MessageSeverity::Error, kNoWindows);
}
