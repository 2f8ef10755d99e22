#pragma once
// vxhost gui: the host's Qt application object, made before the add-in is loaded so that the
// add-in's windows use it, and the host window's run.
#include <QApplication>
#include <memory>

#include "tools/vxhost/gui/HostSession.h"

namespace vxhost {

std::unique_ptr<QApplication> MakeHostApplication();

// Shows the host window, starts the add-in instance in it and runs until the window closes;
// answers the exit code (0, or 1 when no instance started).
int RunHostWindow(HostSession& session, bool askQuestions);

}  // namespace vxhost
