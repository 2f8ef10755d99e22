#include "addin/CvxProbeAddInApp.h"

namespace {
thread_local CvxProbeAddInApp* currentModuleState = nullptr;
}  // namespace

CvxProbeAddInApp::CvxProbeAddInApp() = default;
CvxProbeAddInApp::~CvxProbeAddInApp() = default;

CvxProbeAddInApp& CvxProbeAddInApp::Instance() {
  static CvxProbeAddInApp app;
  return app;
}

CvxProbeAddInApp* CurrentModuleState() { return currentModuleState; }

ModuleStateGuard::ModuleStateGuard() : previous_(currentModuleState) {
  currentModuleState = &CvxProbeAddInApp::Instance();
}

ModuleStateGuard::~ModuleStateGuard() { currentModuleState = previous_; }
