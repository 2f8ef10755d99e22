#pragma once
// The pages of the settings window that the add-in registers no window handle for (Debug,
// Stimulus): vxhost opens the window with ShowDialog and selects the page's tab once it shows,
// as a person would. The host's application object is made first, so that the add-in uses it.
#include <memory>
#include <string>

namespace vxhost {

// Once the next modal window shows, selects its tab titled title; the answer tells, after
// the window closed, whether it had one. Called right before the call that opens the window.
std::shared_ptr<bool> SelectTabWhenShown(const std::string& title);

}  // namespace vxhost
