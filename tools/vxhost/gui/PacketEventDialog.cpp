#include "tools/vxhost/gui/PacketEventDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "tools/vxhost/gui/EventAnswer.h"

namespace vxhost {
namespace {

QLineEdit* HexField(const QString& name, const QString& placeholder, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setPlaceholderText(placeholder);
  // Only hexadecimal digits and blanks can be typed; the byte counts are checked as they grow.
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f ]*"), field));
  field->setFont(QFont("DejaVu Sans Mono"));
  return field;
}

}  // namespace

PacketEventDialog::PacketEventDialog(const QString& protocol, const QString& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName("packet event editor");
  setWindowTitle(protocol.isEmpty() ? QString("Packet Event Editor") : protocol + " Packet Event Editor");
  name_ = new QLineEdit(this);
  name_->setObjectName("packet name");
  pattern_ = HexField("pattern", "bytes, such as BC 4A", this);
  mask_ = HexField("mask", "empty: every bit", this);
  problem_ = new QLabel(this);
  problem_->setObjectName("problem");
  problem_->setWordWrap(true);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->button(QDialogButtonBox::Ok)->setObjectName("OK");
  buttons_->button(QDialogButtonBox::Cancel)->setObjectName("Cancel");

  auto* form = new QFormLayout;
  auto* currentLabel = new QLabel(current.isEmpty() ? QString("(none)") : current, this);
  currentLabel->setObjectName("current event");
  currentLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  currentLabel->setWordWrap(true);
  form->addRow("Current event:", currentLabel);
  form->addRow("Packet name:", name_);
  form->addRow("Pattern (hex):", pattern_);
  form->addRow("Mask (hex):", mask_);
  auto* hint = new QLabel(
      "The first bytes of a packet in hexadecimal. Mask bits 1 are compared; the pattern's bytes "
      "beyond the mask compare every bit.",
      this);
  hint->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(hint);
  layout->addWidget(problem_);
  layout->addWidget(buttons_);

  for (QLineEdit* field : {name_, pattern_, mask_})
    connect(field, &QLineEdit::textChanged, this, [this] { Check(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(480, sizeHint().height());
  Check();
}

std::optional<sim::EventSelection> PacketEventDialog::Selection() const {
  std::string error;
  return EventSelectionFrom(name_->text().toStdString(), pattern_->text().toStdString(),
                            mask_->text().toStdString(), error);
}

void PacketEventDialog::Check() {
  std::string error;
  const bool valid = EventSelectionFrom(name_->text().toStdString(), pattern_->text().toStdString(),
                                        mask_->text().toStdString(), error)
                         .has_value();
  QString problem = QString::fromStdString(error);
  if (!problem.isEmpty()) problem = problem.front().toUpper() + problem.mid(1) + ".";
  if (name_->text().isEmpty()) problem = "Name the packet.";
  problem_->setText(problem);
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

}  // namespace vxhost
