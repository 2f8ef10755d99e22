#pragma once
// The model as the windows see it: its parts, each borrowed from the one model. The windows
// are built with the model (the settings sheet and the link test dialogs take it) and keep
// only these; a window without a model has none of them.
class CvxTamberModel;
class ProbeView;
class ProbeControl;
class DebugAccess;
class LinkTestAccess;

struct ModelParts {
  const ProbeView* probe = nullptr;     // identity, state, capabilities, the kind's traits
  ProbeControl* control = nullptr;      // the working setup handed over, cable, FPGA update
  DebugAccess* debug = nullptr;         // the Debug page's register access
  LinkTestAccess* linkTests = nullptr;  // the BIST counters and the symbol error rate test
};

// All absent for no model.
ModelParts PartsOf(CvxTamberModel* model);
