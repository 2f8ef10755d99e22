// The Qt application object of the add-in's windows (see CvxProbeAddInApp.h).
#include <QApplication>
#include <memory>

#include "addin/CvxProbeAddInApp.h"
#include "platform/Display.h"

namespace {

// QApplication keeps references to both for its whole life.
int applicationArgc = 1;
char applicationName[] = "vxProbeAddInV7108";
char* applicationArgv[] = {applicationName, nullptr};

// The one this library made, while its windows run.
std::unique_ptr<QApplication> application;

}  // namespace

bool CvxProbeAddInApp::EnsureWindowApplication(bool& made) {
  made = false;
  if (QCoreApplication::instance() != nullptr)
    return qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!platform::DisplayAvailable()) return false;
  application = std::make_unique<QApplication>(applicationArgc, applicationArgv);
  made = true;
  return true;
}

void CvxProbeAddInApp::ReleaseWindowApplication() { application.reset(); }

WindowApplication::WindowApplication() {
  available_ = CvxProbeAddInApp::Instance().EnsureWindowApplication(made_);
}

WindowApplication::~WindowApplication() {
  if (made_) CvxProbeAddInApp::Instance().ReleaseWindowApplication();
}
