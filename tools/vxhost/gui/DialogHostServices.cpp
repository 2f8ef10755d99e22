#include "tools/vxhost/gui/DialogHostServices.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProgressDialog>
#include <filesystem>

#include "platform/Files.h"
#include "platform/qt/ModalRunService.h"
#include "tools/vxhost/gui/HostDialogs.h"
#include "tools/vxhost/gui/PacketEventDialog.h"

namespace vxhost {
namespace {

QString Text(const VxString& text) { return QString::fromStdU16String(text); }

// "DisplayHelp" names the help as "file::/topic".
void SplitHelp(const VxString& argument, VxString& file, VxString& topic) {
  const size_t split = argument.find(u"::/");
  file = argument.substr(0, split);
  topic = split == VxString::npos ? VxString() : argument.substr(split + 3);
}

}  // namespace

DialogHostServices::DialogHostServices(QWidget* parent, bool askQuestions)
    : parent_(parent),
      askQuestions_(askQuestions),
      openHelp_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

DialogHostServices::~DialogHostServices() { delete progress_; }

void DialogHostServices::Changed(Change change) {
  if (onChange_) onChange_(change);
}

void DialogHostServices::OnCall(const sim::RecordEntry& entry) {
  if (entry.refused) return;
  if (const auto* message = std::get_if<sim::Message>(&entry.event)) return Show(*message);
  if (const auto* step = std::get_if<sim::ProgressStep>(&entry.event)) return Show(*step);
  if (const auto* command = std::get_if<sim::SystemCommand>(&entry.event)) return Show(*command);
  if (const auto* registration = std::get_if<sim::WindowRegistration>(&entry.event)) {
    const std::string title = TextToUtf8(registration->title);
    const auto known = std::find_if(windows_.begin(), windows_.end(),
                                    [&title](const Window& window) { return window.title == title; });
    if (known != windows_.end())
      known->handle = registration->handle;
    else
      windows_.push_back({title, registration->handle});
    return Changed(Change::Windows);
  }
  if (std::holds_alternative<sim::PodLabels>(entry.event) ||
      std::holds_alternative<sim::PodChange>(entry.event))
    Changed(Change::Pods);
}

void DialogHostServices::Show(const sim::Message& message) {
  log_.Add(TimeOfDay(), message.severity, TextToUtf8(message.text));
  Changed(Change::Log);
  ShowMessageBox(parent_, message.severity, Text(message.text));
}

void DialogHostServices::Show(const sim::ProgressStep& step) {
  switch (step.method) {
    case sim::HostMethod::BeginProgress:
      delete progress_;
      cancelable_ = step.cancelable != 0;
      progress_ = new QProgressDialog(Text(step.text), cancelable_ ? QString("Cancel") : QString(),
                                      step.minimum, step.maximum, parent_);
      progress_->setObjectName("progress");
      progress_->setWindowTitle("vxhost");
      if (!cancelable_) progress_->setCancelButton(nullptr);
      progress_->setAutoClose(false);
      progress_->setAutoReset(false);
      progress_->setMinimumDuration(0);
      progress_->setMinimumWidth(360);
      progress_->setWindowModality(Qt::ApplicationModal);
      progress_->setValue(step.minimum);
      progress_->show();
      break;
    case sim::HostMethod::UpdateProgress:
      if (!progress_) return;
      if (!step.text.empty()) progress_->setLabelText(Text(step.text));
      progress_->setValue(step.position);
      break;
    default:
      if (progress_) progress_->hide();
      return;
  }
  // The add-in keeps the event loop busy while it works: let the dialog draw and its Cancel
  // button be pressed.
  QCoreApplication::processEvents();
}

bool DialogHostServices::ProgressCancelled() { return cancelable_ && progress_ && progress_->wasCanceled(); }

void DialogHostServices::Show(const sim::SystemCommand& command) {
  if (command.name != u"DisplayHelp") return;
  VxString file, topic;
  SplitHelp(command.argument, file, topic);
  const std::string path = platform::NativePath(file);
  std::error_code ec;
  const bool exists = std::filesystem::is_regular_file(path, ec);
  QString text = "The add-in asks for help: " + Text(topic.empty() ? u"(no topic)" : topic) + "\nin " +
                 QString::fromStdString(path);
  if (!exists) text += "\n(the file does not exist)";
  ShowMessageBox(parent_, 3, text);
  if (exists && openHelp_) openHelp_(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::optional<int32_t> DialogHostServices::AnswerQuestion(const VxString& text, int32_t preset) {
  (void)preset;
  if (!askQuestions_) return std::nullopt;
  return AskYesNo(parent_, Text(text));
}

std::optional<sim::EventSelection> DialogHostServices::SelectEvent(const sim::EventSelectionCall& request) {
  PacketEventDialog editor(Text(request.protocol), Text(request.current), parent_);
  if (ModalRuns::Current().Run(editor) != QDialog::Accepted) return std::nullopt;
  return editor.Selection();
}

}  // namespace vxhost
