#pragma once
// The bench vxhost runs: the emulated host with its analyzer modules, the simulated probe
// they are cabled to, the add-in library, and the add-in instance the user drives.
#include <memory>
#include <optional>
#include <string>

#include "sim/host/EmulatedHost.h"
#include "sim/probe/SimProbe.h"
#include "tools/vxhost/CallPrinter.h"
#include "tools/vxhost/Console.h"
#include "tools/vxhost/HostOptions.h"
#include "tools/vxhost/InstallRegistry.h"
#include "tools/vxhost/ScratchFolder.h"
#include "tools/vxhost/gui/HostSession.h"

namespace vxhost {

// Files vxhost reads (scripts, Properties documents, host configurations) are small; these
// limits keep a device or a wrong file from filling the memory.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;
constexpr size_t kMaxDocumentBytes = size_t{16} << 20;

class BenchSession : public HostSession {
 public:
  // The add-in's section of the host configuration store.
  static constexpr char16_t kStoreKey[] = u"V7108";

  BenchSession(const HostOptions& options, Console& console);
  ~BenchSession() override;

  // Loads the library and the configuration file; false with a one-line reason.
  bool Open(std::string& error);

  static int32_t ModuleHandle(int group) { return 101 + group; }
  // "W".."Z" (any case) or a module handle number; false for anything else.
  bool ParseModule(const std::string& text, int32_t& handle) const;
  int32_t FirstModule() const { return ModuleHandle(0); }

  // The add-in instance: null until "init" or "restore", and after "terminate".
  sim::AddInInstance* Instance() const override { return instance_.get(); }
  bool NewInstance(std::string& error) override;
  void EndInstance() override;  // Terminate, then the host's final release

  bool SaveConfigurationFile(const std::string& path, std::string& error) const;
  // A file that cannot be read or is malformed leaves the store as it was.
  bool LoadConfigurationFile(const std::string& path, std::string& error, int* errorNumber = nullptr);

  bool SaveStore(const std::string& path, std::string& error) const override {
    return SaveConfigurationFile(path, error);
  }
  bool LoadStore(const std::string& path, std::string& error) override {
    return LoadConfigurationFile(path, error);
  }

  sim::EmulatedHost& Host() override { return host_; }
  sim::SimProbe& Probe() override { return probe_; }
  CallPrinter& Printer() { return printer_; }
  const HostOptions& Options() const { return options_; }
  // A file of this run's own in its scratch folder, removed when vxhost ends, however it ends.
  std::string ScratchFile(const std::string& name) { return scratch_.FilePath(name); }
  // The add-ins folder that the simulated install's registry names.
  const std::string& AddInsFolder() const { return addInsFolder_; }
  // The acquisition mode that "bist stop" returns to.
  int AcqModeBeforeSelfTest() const { return acqModeBeforeSelfTest_; }
  void SetAcqModeBeforeSelfTest(int mode) { acqModeBeforeSelfTest_ = mode; }

  void ShowTraffic();
  // The probe's transfer log as a logic capture (format from the extension); false with one
  // line naming the file and the reason.
  bool SaveCapture(const std::string& file, std::string& error) const;

 private:
  void BuildModules();
  // The simulated install's registry (the host's Locations key naming the add-ins folder),
  // or the user's registry file.
  bool WriteInstallRegistry(std::string& error);
  void WarnOfUnreadableRegistry();

  const HostOptions& options_;
  Console& console_;
  sim::SimProbe probe_;
  sim::EmulatedHost host_;
  CallPrinter printer_;
  std::unique_ptr<sim::AddInLibrary> library_;
  std::unique_ptr<sim::AddInInstance> instance_;
  std::string addInsFolder_;
  ScratchFolder scratch_;
  InstallRegistry registry_;
  int acqModeBeforeSelfTest_ = 0;
};

// The shipped add-ins tree: the installed one, else the build tree's.
std::string DefaultAddInsFolder();

// The add-in: next to the executable, else in the installed plug-in folder, else the build
// tree's addin/.
std::string DefaultLibraryPath();

}  // namespace vxhost
