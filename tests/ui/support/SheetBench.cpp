#include "tests/ui/support/SheetBench.h"

#include "contract/IvxProbeAddIn.h"

using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

SheetBench::SheetBench(const BenchProbe& probe) {
  systemValues[u"GetCurrentEnvironment"] = probe.environment;
  ON_CALL(connection, HoldsSystem()).WillByDefault(Return(true));
  ON_CALL(connection, GetSystemValue(_, _))
      .WillByDefault(Invoke([this](const VxString& name, VxString& text) {
        const auto found = systemValues.find(name);
        if (found == systemValues.end()) return false;
        text = found->second;
        return true;
      }));
  ON_CALL(connection, ShowMessage(_, _)).WillByDefault(Invoke([this](int32_t, const VxString& text) {
    messages.push_back(text);
    return true;
  }));
  ON_CALL(connection, RunSystemCommand(_, _))
      .WillByDefault(Invoke([this](const VxString& name, const VxString& argument) {
        systemCommands.emplace_back(name, argument);
        return true;
      }));
  addIn = std::make_unique<TestAddIn>(&connection);
  model = std::make_unique<BenchModel>(*addIn, modelSetup, probe);
  working = std::make_unique<CvxTamberSetup>(modelSetup);
}

SheetBench::~SheetBench() = default;

void SheetBench::Run(std::function<void(QDialog&)> steps, int startPage) {
  StepsModalRun run(std::move(steps));
  ScopedService<ModalRunService> scoped(run);
  CvxTamberMainDialog sheet(VxString(), addIn.get(), model.get(), working.get(), nullptr,
                            CLSID_vxProbeAddInV7108);
  sheet.SetStartPage(startPage);
  sheet_ = &sheet;
  sheet.RunModal();
  sheet_ = nullptr;
}
