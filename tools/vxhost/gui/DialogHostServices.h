#pragma once
// The host's services answered on the screen: the emulated host's listener that shows each
// message in a box and in the log, asks questions in a Yes / No box, shows the progress in a
// progress dialog, opens the packet event editor for SelectEvent and shows the help the
// add-in asks for. It tells the host window what changed (pods, log, registered windows).
#include <QPointer>
#include <QProgressDialog>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/host/HostRecord.h"
#include "tools/vxhost/gui/HostView.h"

class QWidget;

namespace vxhost {

class DialogHostServices : public sim::HostListener {
 public:
  enum class Change { Pods, Log, Windows };

  // askQuestions false: questions get the host's default answer (vxhost --answer) unasked.
  DialogHostServices(QWidget* parent, bool askQuestions);
  ~DialogHostServices() override;
  DialogHostServices(const DialogHostServices&) = delete;
  DialogHostServices& operator=(const DialogHostServices&) = delete;

  void OnCall(const sim::RecordEntry& entry) override;
  std::optional<int32_t> AnswerQuestion(const VxString& text, int32_t preset) override;
  std::optional<sim::EventSelection> SelectEvent(const sim::EventSelectionCall& request) override;
  bool ProgressCancelled() override;

  void SetOnChange(std::function<void(Change)> onChange) { onChange_ = std::move(onChange); }
  // How a help file is opened; the desktop's viewer unless replaced.
  void SetHelpOpener(std::function<bool(const QUrl&)> opener) { openHelp_ = std::move(opener); }

  const MessageLog& Log() const { return log_; }
  struct Window {
    std::string title;
    int32_t handle;
  };
  // Every window the add-in registered, in the order it registered them (a title registered
  // again keeps its place and takes the new handle); kept across instances, as a restored
  // instance takes its handles back from the host's store.
  const std::vector<Window>& Windows() const { return windows_; }
  // The progress dialog of the last BeginProgress (hidden after EndProgress); null before.
  QProgressDialog* Progress() const { return progress_; }

 private:
  void Show(const sim::Message& message);
  void Show(const sim::ProgressStep& step);
  void Show(const sim::SystemCommand& command);
  void Changed(Change change);

  QWidget* parent_;
  bool askQuestions_;
  MessageLog log_;
  std::vector<Window> windows_;
  QPointer<QProgressDialog> progress_;
  bool cancelable_ = false;
  std::function<void(Change)> onChange_;
  std::function<bool(const QUrl&)> openHelp_;
};

}  // namespace vxhost
