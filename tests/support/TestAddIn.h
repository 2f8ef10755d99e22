#pragma once
// The smallest concrete add-in: the base classes' host services with operations that do
// nothing and succeed. Its owner (a test or a bench) deletes it; Destroy does not.
#include "services/CvxProbeAddInBase.h"

class TestAddIn final : public CvxProbeAddInBase3 {
 public:
  using CvxProbeAddInBase3::CvxProbeAddInBase3;
  bool Initialize(int32_t) override { return true; }
  void ShowDialog(bool) override {}
  void Destroy() override {}
  void OpenWindow(int32_t) override {}
  bool SetInstanceName(const VxString&) override { return true; }
  bool AddConnection(int32_t) override { return true; }
  void RemoveConnection(int32_t) override {}
  bool SaveConfiguration() override { return true; }
  bool RestoreConfiguration() override { return true; }
};
