#include "addin/CvxProbeAddInApp.h"

namespace {
thread_local CvxProbeAddInApp* currentModuleState = nullptr;
}

CvxProbeAddInApp& CvxProbeAddInApp::Instance() {
  static CvxProbeAddInApp app;
  return app;
}

CvxProbeAddInApp* CurrentModuleState() { return currentModuleState; }

CvxModuleStateGuard::CvxModuleStateGuard() : previous_(currentModuleState) {
  currentModuleState = &CvxProbeAddInApp::Instance();
}

CvxModuleStateGuard::~CvxModuleStateGuard() { currentModuleState = previous_; }
