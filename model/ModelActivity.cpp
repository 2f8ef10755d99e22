#include "model/ModelActivity.h"

#include "services/CvxProbeAddInBase.h"
#include "setup/SetupCodes.h"

bool RefusedWhileBusy(const ModelActivity& activity, CvxProbeAddInBase& addIn) {
  if (!activity.Busy()) return false;
  addIn.ShowMessage(MessageSeverity::Error, kProbeBusyMessage);
  return true;
}
