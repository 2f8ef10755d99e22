#include "platform/qt/ModalRunService.h"

#include <QDialog>

namespace {

class ExecModalRun final : public ModalRunService {
 public:
  int Run(QDialog& dialog) override { return dialog.exec(); }
};

}  // namespace

ModalRunService& ModalRunService::Default() {
  static ExecModalRun run;
  return run;
}
