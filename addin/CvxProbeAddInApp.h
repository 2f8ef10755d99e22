#pragma once
// The library's application object and its module state. Every entry from the host makes
// this library's module state current and gives the caller's back on return, so that
// resources and windows built during the call resolve to this library.
//
// The Qt application object is made only when a window is about to be built: a host that
// never opens a window never gets one, and a host that has its own keeps it. One the library
// made lives while its windows do (WindowApplication), so that it is gone long before the
// process tears Qt down.
class CvxProbeAddInApp {
 public:
  // The library's one application object, created at first use.
  static CvxProbeAddInApp& Instance();
  ~CvxProbeAddInApp();

  CvxProbeAddInApp(const CvxProbeAddInApp&) = delete;
  CvxProbeAddInApp& operator=(const CvxProbeAddInApp&) = delete;

 private:
  friend class WindowApplication;
  CvxProbeAddInApp();
  // True when widgets can be built: the host's application object is a widget application,
  // or this library made one now (made: true). False without a display (nothing is made
  // then) and when the host runs a Qt application without widgets.
  bool EnsureWindowApplication(bool& made);
  void ReleaseWindowApplication();
};

// The application object for the windows of one entry: made when there is none, and
// deleted again with this object when it was made here.
class WindowApplication {
 public:
  WindowApplication();
  ~WindowApplication();
  WindowApplication(const WindowApplication&) = delete;
  WindowApplication& operator=(const WindowApplication&) = delete;

  bool Available() const { return available_; }

 private:
  bool available_ = false;
  bool made_ = false;
};

// The module state in effect on this thread; null outside every entry into the library.
CvxProbeAddInApp* CurrentModuleState();

class ModuleStateGuard {
 public:
  ModuleStateGuard();
  ~ModuleStateGuard();
  ModuleStateGuard(const ModuleStateGuard&) = delete;
  ModuleStateGuard& operator=(const ModuleStateGuard&) = delete;

 private:
  CvxProbeAddInApp* previous_;
};
