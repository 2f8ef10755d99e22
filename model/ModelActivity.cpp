/*
 * Turns a call away, with an error message, while an operation scope is open.
 */
#include "model/ModelActivity.h"

#include "model/ModelParts.h"
#include "model/ProbeView.h"

#include "services/CvxProbeAddInBase.h"
#include "setup/SetupCodes.h"

bool RefusedWhileBusy(const ModelActivity& activity, CvxProbeAddInBase& addIn) {
  if (!activity.Busy()) return false;
  addIn.ShowMessage(MessageSeverity::Error, kProbeBusyMessage);
  return true;
}

// A missing probe or add-in counts as not busy, so the caller goes on.
bool RefusedWhileBusy(const ModelParts& model, CvxProbeAddInBase* addIn) {
  return model.probe != nullptr && addIn != nullptr && RefusedWhileBusy(model.probe->Activity(), *addIn);
}
