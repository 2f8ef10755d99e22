#pragma once
// The smallest concrete add-in: the base classes' host services with no operations.
#include "services/CvxProbeAddInBase.h"

class TestAddIn final : public CvxProbeAddInBase3 {
 public:
  using CvxProbeAddInBase3::CvxProbeAddInBase3;
  bool Initialize(int32_t) override { return false; }
  void ShowDialog(bool) override {}
  void Destroy() override { delete this; }
  void OpenWindow(int32_t) override {}
  bool SetInstanceName(const VxString&) override { return false; }
  bool AddConnection(int32_t) override { return false; }
  void RemoveConnection(int32_t) override {}
  bool SaveConfiguration() override { return false; }
  bool RestoreConfiguration() override { return false; }
};
