#pragma once
// The host's main window: the analyzer modules with their pods and the labels the add-in gave
// them, the probe's state with "Find Probe", the message log, and menus for the add-in's
// windows, the host configuration and the Properties document, and the simulated probe's own
// controls. A thin view: what it shows comes from HostView, what the add-in asks of the host
// is answered by DialogHostServices.
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "tools/vxhost/gui/DialogHostServices.h"
#include "tools/vxhost/gui/HostSession.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTreeWidget;

namespace vxhost {

inline constexpr char kHostWindowTitle[] = "vxhost - emulated logic analyzer host";

class HostWindow : public QMainWindow {
 public:
  // askQuestions false: the add-in's questions get the host's default answer (--answer).
  HostWindow(HostSession& session, bool askQuestions);
  ~HostWindow() override;

  // A new add-in instance: Initialize on the first module, then AddConnection of the others,
  // as the host hands over its cabled modules. False (and said in a box) when none starts.
  bool Start();
  // Pods, probe state and the window actions anew (asks the add-in for "GetSerial").
  void Refresh();

  DialogHostServices& Services() { return *services_; }

 protected:
  // Keeps the window's size and place for the next run.
  void closeEvent(QCloseEvent* event) override;

 private:
  struct ModulePanel {
    int32_t handle;
    QGroupBox* box;
    QTreeWidget* pods;
  };

  void RestorePlace();
  QWidget* BuildModules();
  QWidget* BuildProbePanel();
  QWidget* BuildLog();
  void BuildMenus();
  void RefreshModules();
  void RefreshProbe();
  void RefreshBenchProbe();  // without asking the add-in
  void ShowBenchProbe(const ProbeView& view);
  void RefreshLog();
  void ShowLogAnew();  // after the filter changed or the log was cleared
  void RefreshWindowActions();
  void OnServiceChange(DialogHostServices::Change change);

  // The add-in's side.
  sim::AddInInstance* NeedInstance();
  void OpenAddInWindow(const std::string& title, int32_t handle);
  void ShowSettings(const char* tab);
  void FindProbe();
  // The host configuration store and the Properties document.
  void SaveConfiguration();
  void RestoreConfiguration();
  void ViewProperties();
  void LoadProperties();
  void SaveProperties();
  // The probe's I2C traffic so far as a logic capture (.vcd or .sr, by the name's extension).
  void ExportCapture();
  // The bench's simulated probe.
  void UnplugProbe();
  void ReplugProbe();
  void SenseCable(uint8_t code);
  void FailTransfersFrom();

  void Report(const std::string& text);
  void Problem(const std::string& text);

  HostSession& session_;
  std::unique_ptr<DialogHostServices> services_;
  std::vector<ModulePanel> modules_;
  QLabel* state_ = nullptr;
  QLabel* probeId_ = nullptr;
  QLabel* boardRevision_ = nullptr;
  QLabel* fpgaVersion_ = nullptr;
  QLabel* cable_ = nullptr;
  QLabel* answering_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  QComboBox* logFilter_ = nullptr;
  size_t logLinesShown_ = 0;
  QMenu* addInMenu_ = nullptr;
  QAction* windowsEnd_ = nullptr;  // the registered windows' actions go before it
  std::vector<QAction*> windowActions_;
};

}  // namespace vxhost
