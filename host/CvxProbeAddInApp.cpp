#include "host/CvxProbeAddInApp.h"

#include <QApplication>

#include "platform/Display.h"

namespace {
thread_local CvxProbeAddInApp* currentModuleState = nullptr;

// QApplication keeps references to both for its whole life.
int applicationArgc = 1;
char applicationName[] = "vxProbeAddInV7108";
char* applicationArgv[] = {applicationName, nullptr};
}  // namespace

CvxProbeAddInApp::CvxProbeAddInApp() = default;
CvxProbeAddInApp::~CvxProbeAddInApp() = default;

CvxProbeAddInApp& CvxProbeAddInApp::Instance() {
  static CvxProbeAddInApp app;
  return app;
}

bool CvxProbeAddInApp::EnsureWindowApplication() {
  if (QCoreApplication::instance() != nullptr)
    return qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!platform::DisplayAvailable()) return false;
  application_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
  return true;
}

CvxProbeAddInApp* CurrentModuleState() { return currentModuleState; }

CvxModuleStateGuard::CvxModuleStateGuard() : previous_(currentModuleState) {
  currentModuleState = &CvxProbeAddInApp::Instance();
}

CvxModuleStateGuard::~CvxModuleStateGuard() { currentModuleState = previous_; }
