#include "addin/CvxProbeAddInApp.h"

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

bool CvxProbeAddInApp::EnsureWindowApplication(bool& made) {
  made = false;
  if (QCoreApplication::instance() != nullptr)
    return qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!platform::DisplayAvailable()) return false;
  application_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
  made = true;
  return true;
}

void CvxProbeAddInApp::ReleaseWindowApplication() { application_.reset(); }

WindowApplication::WindowApplication() {
  available_ = CvxProbeAddInApp::Instance().EnsureWindowApplication(made_);
}

WindowApplication::~WindowApplication() {
  if (made_) CvxProbeAddInApp::Instance().ReleaseWindowApplication();
}

CvxProbeAddInApp* CurrentModuleState() { return currentModuleState; }

ModuleStateGuard::ModuleStateGuard() : previous_(currentModuleState) {
  currentModuleState = &CvxProbeAddInApp::Instance();
}

ModuleStateGuard::~ModuleStateGuard() { currentModuleState = previous_; }
