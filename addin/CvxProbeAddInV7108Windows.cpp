// The add-in's windows: each runs modally on a working copy of the setup, which is deleted
// after the window.
#include <memory>

#include "addin/CvxProbeAddInApp.h"
#include "addin/CvxProbeAddInV7108.h"
#include "contract/IvxProbeAddIn.h"
#include "setup/SetupCodes.h"
#include "ui/CvxTamberMainDialog.h"

namespace {
constexpr char16_t kNoDisplay[] = u"No display is available, so the probe's settings window cannot be shown.";
}

bool CvxProbeAddInV7108::WindowsAvailable(const CvxWindowApplication& application) {
  if (application.Available()) return true;
  ShowMessage(MessageSeverity::Error, kNoDisplay);
  return false;
}

void CvxProbeAddInV7108::RunMainWindow(std::optional<int32_t> startPage) {
  const CvxWindowApplication application;
  if (!WindowsAvailable(application)) return;
  auto working = std::make_unique<CvxTamberSetup>(*setup_);
  auto sheet = std::make_unique<CvxTamberMainDialog>(VxString(), this, model_.get(), working.get(),
                                                     log_.get(), CLSID_vxProbeAddInV7108);
  if (startPage) sheet->SetStartPage(*startPage);
  sheet->RunModal();
  sheet.reset();
  working.reset();
}

// The BIST and SERT dialogs come with the link test windows; until then this opens nothing.
void CvxProbeAddInV7108::RunLinkTestDialog(WindowChoice::Kind) {}
