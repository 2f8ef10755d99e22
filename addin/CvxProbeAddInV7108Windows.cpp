// The add-in's windows: each runs modally on a working copy of the setup, which is deleted
// after the window.
#include <memory>

#include "addin/CvxProbeAddInApp.h"
#include "addin/CvxProbeAddInV7108.h"
#include "contract/IvxProbeAddIn.h"
#include "linktest/CvxTamberBistDialog.h"
#include "linktest/CvxTamberSertDialog.h"
#include "setup/SetupCodes.h"
#include "ui/CvxTamberMainDialog.h"

namespace {
constexpr char16_t kNoDisplay[] = u"No display is available, so the probe's windows cannot be shown.";
}

bool CvxProbeAddInV7108::WindowsAvailable(const WindowApplication& application) {
  if (application.Available()) return true;
  ShowMessage(MessageSeverity::Error, kNoDisplay);
  return false;
}

void CvxProbeAddInV7108::RunMainWindow(std::optional<int32_t> startPage) {
  const WindowApplication application;
  if (!WindowsAvailable(application)) return;
  auto working = std::make_unique<CvxTamberSetup>(*setup_);
  auto sheet = std::make_unique<CvxTamberMainDialog>(VxString(), this, model_.get(), working.get(),
                                                     log_.get(), CLSID_vxProbeAddInV7108);
  if (startPage) sheet->SetStartPage(*startPage);
  sheet->RunModal();
  sheet.reset();
  working.reset();
}

void CvxProbeAddInV7108::RunLinkTestDialog(WindowChoice::Kind dialog) {
  const WindowApplication application;
  if (!WindowsAvailable(application)) return;
  auto working = std::make_unique<CvxTamberSetup>(*setup_);
  std::unique_ptr<LinkTestDialog> window;
  if (dialog == WindowChoice::Kind::BistDialog)
    window =
        std::make_unique<CvxTamberBistDialog>(this, model_.get(), working.get(), CLSID_vxProbeAddInV7108);
  else
    window =
        std::make_unique<CvxTamberSertDialog>(this, model_.get(), working.get(), CLSID_vxProbeAddInV7108);
  window->RunModal();
  window.reset();
  working.reset();
}
