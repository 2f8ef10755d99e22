#pragma once
// The library's application object and its module state. Every entry from the host makes
// this library's module state current and gives the caller's back on return, so that
// resources and windows built during the call resolve to this library.
//
// The Qt application object is made only when the first window is about to be built: a host
// that never opens a window never gets one, and a host that has its own keeps it.
#include <memory>

class QApplication;

class CvxProbeAddInApp {
 public:
  // The library's one application object, created at first use.
  static CvxProbeAddInApp& Instance();
  ~CvxProbeAddInApp();

  CvxProbeAddInApp(const CvxProbeAddInApp&) = delete;
  CvxProbeAddInApp& operator=(const CvxProbeAddInApp&) = delete;

  // True when widgets can be built: the host's application object is a widget application,
  // or this library made one. False without a display (nothing is made then) and when the
  // host runs a Qt application without widgets.
  bool EnsureWindowApplication();
  // Whether this library made the application object.
  bool OwnsWindowApplication() const { return application_ != nullptr; }

 private:
  CvxProbeAddInApp();

  std::unique_ptr<QApplication> application_;
};

// The module state in effect on this thread; null outside every entry into the library.
CvxProbeAddInApp* CurrentModuleState();

class CvxModuleStateGuard {
 public:
  CvxModuleStateGuard();
  ~CvxModuleStateGuard();
  CvxModuleStateGuard(const CvxModuleStateGuard&) = delete;
  CvxModuleStateGuard& operator=(const CvxModuleStateGuard&) = delete;

 private:
  CvxProbeAddInApp* previous_;
};
