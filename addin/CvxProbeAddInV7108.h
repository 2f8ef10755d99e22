#pragma once
// The add-in of the InfiniBand probe: owns setup, probe model and model log, answers the
// host's queries with the Properties document and keeps its state in the host's
// configuration store.
#include <memory>
#include <optional>

#include "addin/AddInInfo.h"
#include "addin/WindowChoice.h"
#include "model/CvxV7108Model.h"
#include "services/CvxProbeAddInBase.h"
#include "setup/CvxTamberLog.h"
#include "setup/CvxTamberSetup.h"

class WindowApplication;

class CvxProbeAddInV7108 final : public CvxProbeAddInBase3 {
 public:
  // The protocol name under which the setup's packet events are kept.
  static constexpr char16_t kProtocolName[] = u"InfiniBand Packet";
  // The configuration store name of the Properties document.
  static constexpr char16_t kPropertiesName[] = u"V7108A-B";
  static constexpr char16_t kDefaultInstanceName[] = u"V7108A/B";

  explicit CvxProbeAddInV7108(const HostInterfaces& host);
  // Frees the information record; the other parts go in Destroy.
  ~CvxProbeAddInV7108() override;

  bool Initialize(int32_t module) override;
  void ShowDialog(bool suppress) override;
  void Destroy() override;
  void OpenWindow(int32_t handle) override;
  bool SetInstanceName(const VxString& name) override;
  bool AddConnection(int32_t module) override;
  void RemoveConnection(int32_t module) override;
  bool SetProperties(const VxString& xml) override;
  bool ExecuteCommand(const VxString& name, const VxString& argument) override;
  bool Query(const VxString& name, VxString& answer) override;
  bool SaveConfiguration() override;
  bool RestoreConfiguration() override;

  const AddInInfo& Info() const { return *info_; }
  CvxTamberSetup& Setup() { return *setup_; }
  CvxTamberLog& Log() { return *log_; }

 private:
  bool WriteProperties(VxString& document) const;
  void RegisterWindows();
  // Asks the user whether to leave a running link test; false when the answer is to stay.
  bool LeaveLinkTestMode();

  // The probe model's part (CvxProbeAddInV7108Model.cpp).
  void CreateModel();
  void GiveLogToModel();
  void DestroyModel();
  bool ModelConnect(int32_t module);
  bool ModelAddConnection(int32_t module);
  void ModelRemoveConnection(int32_t module);
  bool ModelCommand(const VxString& name, const VxString& argument);
  bool ModelQuery(const VxString& name, VxString& answer);
  bool ModelSetNames(const VxString& instanceName, const VxString& productName);
  bool ModelHasBist() const;
  bool ModelHasSert() const;
  void ModelSetupChanged(const CvxTamberSetup* hint);
  void ModelReapplySetup();
  int32_t ModelConnection(int32_t index) const;

  // The windows (CvxProbeAddInV7108Windows.cpp); each works on a copy of the setup.
  // False, with a message to the user, when no window can be built.
  bool WindowsAvailable(const WindowApplication& application);
  void RunMainWindow(std::optional<int32_t> startPage);
  void RunLinkTestDialog(WindowChoice::Kind dialog);

  std::unique_ptr<AddInInfo> info_;
  std::unique_ptr<CvxTamberSetup> setup_;
  std::unique_ptr<CvxV7108Model> model_;
  std::unique_ptr<CvxTamberLog> log_;
};
