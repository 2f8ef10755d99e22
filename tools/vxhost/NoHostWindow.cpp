// vxhost without windows (no Qt 6 for the target): the host window and the settings window's
// pages say so, and everything else of vxhost works as it does with them.
#include "tools/vxhost/gui/HostApplication.h"
#include "tools/vxhost/gui/PageTabs.h"

namespace vxhost {

std::shared_ptr<void> MakeHostApplication(std::string& error) {
  error =
      "this build of vxhost has no windows (Qt 6 was not found for its target): vxhost gui is not available";
  return nullptr;
}

int RunHostWindow(HostSession&, bool) { return 2; }

// No window shows, so none has the page.
std::shared_ptr<bool> SelectTabWhenShown(const std::string&) { return std::make_shared<bool>(false); }

}  // namespace vxhost
