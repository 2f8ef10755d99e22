#pragma once
// The modal run of the add-in's sheets and dialogs. The default runs the dialog's own event
// loop until it closes; a test installs a runner that shows the dialog, drives its widgets
// and closes it, so that nothing waits on a person.
#include "platform/qt/ServiceSlot.h"

class QDialog;

class ModalRunService {
 public:
  virtual ~ModalRunService() = default;
  // Answers the dialog's result code (QDialog::Accepted or Rejected).
  virtual int Run(QDialog& dialog) = 0;

  static ModalRunService& Default();
};

using ModalRuns = ServiceSlot<ModalRunService>;
