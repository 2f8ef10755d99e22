#pragma once
// vxhost gui: the host's application object, made before the add-in is loaded so that the
// add-in's windows use it, and the host window's run. Nothing of Qt shows here, so that
// vxhost's main is the same in a build without windows (NoHostWindow.cpp: no Qt for the
// target), where both say that there are none.
#include <memory>
#include <string>

#include "tools/vxhost/gui/HostSession.h"

namespace vxhost {

// The application object, kept while the returned object lives; null with the reason when
// there is no display or this build has no windows.
std::shared_ptr<void> MakeHostApplication(std::string& error);

// Shows the host window, starts the add-in instance in it and runs until the window closes;
// answers the exit code (0, or 1 when no instance started).
int RunHostWindow(HostSession& session, bool askQuestions);

}  // namespace vxhost
