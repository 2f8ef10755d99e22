#include "tests/ui/support/SheetBench.h"

#include "contract/IvxProbeAddIn.h"

SheetBench::SheetBench(const BenchProbe& probe) {
  connection.systemValues[kEnvironmentValue] = probe.environment;
  connection.offersEventEditor = probe.eventEditor;
  addIn = std::make_unique<TestAddIn>(connection.Interfaces());
  model = std::make_unique<BenchModel>(*addIn, modelSetup, probe);
  working = std::make_unique<CvxTamberSetup>(modelSetup);
  model->SetLog(&log);
}

SheetBench::~SheetBench() = default;

void SheetBench::Run(std::function<void(QDialog&)> steps, int startPage) {
  StepsModalRun run(std::move(steps));
  ScopedService<ModalRunService> scoped(run);
  CvxTamberMainDialog sheet(VxString(), addIn.get(), model.get(), working.get(), &log,
                            CLSID_vxProbeAddInV7108);
  sheet.SetStartPage(startPage);
  sheet_ = &sheet;
  sheet.RunModal();
  sheet_ = nullptr;
}
