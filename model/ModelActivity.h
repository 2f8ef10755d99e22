#pragma once
// The model's long operations (the FPGA update, a stimulus load, a setup change such as the
// start of a link test) report through the host's progress service, and a host may deliver
// other calls and clicks while it shows the progress. None of them may start another
// operation inside the running one: while one runs the entries that reach the probe refuse,
// with one message each.
#include "platform/Text.h"

class CvxProbeAddInBase;

inline constexpr char16_t kProbeBusyMessage[] =
    u"The probe is busy: wait until the running update or load has ended.";

class ModelActivity {
 public:
  // Marks one operation from construction to destruction; operations may nest.
  class Scope {
   public:
    explicit Scope(ModelActivity& activity) : activity_(activity) { ++activity_.depth_; }
    ~Scope() { --activity_.depth_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ModelActivity& activity_;
  };

  bool Busy() const { return depth_ > 0; }

 private:
  int depth_ = 0;
};

// True, after showing kProbeBusyMessage, while an operation runs: the caller then answers false.
bool RefusedWhileBusy(const ModelActivity& activity, CvxProbeAddInBase& addIn);
