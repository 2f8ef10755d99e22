#pragma once
// The library's application object and its module state. Every entry from the host makes
// this library's module state current and gives the caller's back on return, so that
// resources and windows built during the call resolve to this library.

class CvxProbeAddInApp {
 public:
  // The library's one application object, created at first use.
  static CvxProbeAddInApp& Instance();

  CvxProbeAddInApp(const CvxProbeAddInApp&) = delete;
  CvxProbeAddInApp& operator=(const CvxProbeAddInApp&) = delete;

 private:
  CvxProbeAddInApp() = default;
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
