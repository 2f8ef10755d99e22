#pragma once
// The host's packet event editor, as the add-in opens it with SelectEvent (kind 24): a
// packet's name, its pattern bytes and their mask in hexadecimal, checked as they are typed.
// The answer is built as vxhost's prompt builds it (EventSelectionFrom).
#include <QDialog>
#include <optional>

#include "sim/host/HostRecord.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace vxhost {

class PacketEventDialog : public QDialog {
 public:
  // protocol and current: the add-in's request (the protocol's name, the current event's
  // description, empty for none).
  PacketEventDialog(const QString& protocol, const QString& current, QWidget* parent);

  // The event and pattern descriptions of what is typed; nullopt while they are not valid.
  std::optional<sim::EventSelection> Selection() const;

 private:
  void Check();

  QLineEdit* name_;
  QLineEdit* pattern_;
  QLineEdit* mask_;
  QLabel* problem_;
  QDialogButtonBox* buttons_;
};

}  // namespace vxhost
