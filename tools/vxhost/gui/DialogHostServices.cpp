#include "tools/vxhost/gui/DialogHostServices.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QProgressDialog>
#include <QWindow>
#include <algorithm>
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

// A progress dialog that only its Cancel button (when it has one) can end: without one, Esc
// (which rejects the dialog) and the window's close do nothing, so the dialog stays up while
// the add-in works.
class HostProgressDialog final : public QProgressDialog {
 public:
  HostProgressDialog(const QString& text, bool cancelable, int minimum, int maximum, QWidget* parent)
      : QProgressDialog(text, cancelable ? QString("Cancel") : QString(), minimum, maximum, parent),
        cancelable_(cancelable) {
    if (!cancelable_) setCancelButton(nullptr);
  }
  void reject() override {
    if (cancelable_) QProgressDialog::reject();
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (cancelable_)
      QProgressDialog::closeEvent(event);
    else
      event->ignore();
  }

 private:
  bool cancelable_;
};

// While the progress loop runs, input reaches only the progress dialog: a click on the
// add-in's window behind it would start a second operation inside the running one.
class InputOnlyFor final : public QObject {
 public:
  explicit InputOnlyFor(QWidget* dialog) : dialog_(dialog) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~InputOnlyFor() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!IsInput(event->type())) return false;
    // The window system's events come to the windows first, then to their widgets.
    if (auto* window = qobject_cast<QWindow*>(receiver)) return window != dialog_->windowHandle();
    auto* widget = qobject_cast<QWidget*>(receiver);
    return widget == nullptr || (widget != dialog_ && !dialog_->isAncestorOf(widget));
  }

 private:
  static bool IsInput(QEvent::Type type) {
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }

  QWidget* dialog_;
};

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
  ShowMessageBox(DialogParent(parent_), message.severity, Text(message.text));
}

void DialogHostServices::Show(const sim::ProgressStep& step) {
  switch (step.method) {
    case sim::HostMethod::BeginProgress:
      delete progress_;
      cancelable_ = step.cancelable != 0;
      progress_ = new HostProgressDialog(Text(step.text), cancelable_, step.minimum, step.maximum,
                                         DialogParent(parent_));
      progress_->setObjectName("progress");
      progress_->setWindowTitle("vxhost");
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
      if (!progress_) return;
      // The add-in's last step is short of the range's end: the work is done all the same.
      progress_->setValue(progress_->maximum());
      progress_->hide();
      // The window that raised it may close now; the finished progress stays the host's.
      progress_->setParent(parent_, progress_->windowFlags());
      return;
  }
  // The add-in keeps the event loop busy while it works: let the dialog draw and its Cancel
  // button be pressed, and nothing else.
  const InputOnlyFor onlyTheProgress(progress_);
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
  ShowMessageBox(DialogParent(parent_), 3, text);
  if (!exists || !openHelp_ || openHelp_(QUrl::fromLocalFile(QString::fromStdString(path)))) return;
  const std::string failed =
      "No help viewer could be started for " + path + ". Open the file with a viewer of your own.";
  log_.Add(TimeOfDay(), 2, failed);
  Changed(Change::Log);
  ShowMessageBox(DialogParent(parent_), 2, QString::fromStdString(failed));
}

std::optional<int32_t> DialogHostServices::AnswerQuestion(const VxString& text, int32_t preset) {
  (void)preset;
  if (!askQuestions_) return std::nullopt;
  return AskYesNo(DialogParent(parent_), Text(text));
}

std::optional<sim::EventSelection> DialogHostServices::SelectEvent(const sim::EventSelectionCall& request) {
  PacketEventDialog editor(Text(request.protocol), Text(request.current), DialogParent(parent_));
  if (ModalRuns::Current().Run(editor) != QDialog::Accepted) return std::nullopt;
  return editor.Selection();
}

}  // namespace vxhost
