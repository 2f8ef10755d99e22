#pragma once
// The host window on vxhost's bench session (the real add-in, the simulated probe, the
// shipped add-ins tree), with the host's dialogs answered by the test: every dialog the host
// runs goes through ScriptedDialogs, which hands it to the next scripted steps, or takes a
// message box as read. The add-in's own windows run their own modal loop; WidgetDriver's
// WhenModalRuns drives those.
#include <QMessageBox>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/ModalRunService.h"
#include "tools/vxhost/BenchSession.h"
#include "tools/vxhost/gui/HostWindow.h"

class QAction;

struct ShownBox {
  QMessageBox::Icon icon;
  QString text;
  QWidget* parent;  // the window it sat over (only compared: it may be gone by now)
};

class ScriptedDialogs final : public ModalRunService {
 public:
  // Steps for the next dialog that is not a message box (those are taken as read); they
  // answer its result code.
  void Next(std::function<int(QDialog&)> steps) { steps_.push_back(std::move(steps)); }
  size_t Pending() const { return steps_.size(); }
  // Called with every dialog as it shows (for pictures); null for none.
  void SetOnShow(std::function<void(QDialog&)> onShow) { onShow_ = std::move(onShow); }

  int Run(QDialog& dialog) override;

  std::vector<ShownBox> boxes;  // the message boxes taken as read, in order
  int unexpected = 0;           // dialogs that came with no steps scripted

 private:
  std::deque<std::function<int(QDialog&)>> steps_;
  std::function<void(QDialog&)> onShow_;
};

// Answers a Yes / No box with the button of that text.
std::function<int(QDialog&)> Press(QMessageBox::StandardButton button);

struct HostWindowBench {
  // modules: analyzer modules 1..4.
  explicit HostWindowBench(int modules = 4, bool askQuestions = true);
  ~HostWindowBench();

  bool Open(std::string& error);  // the session, the window shown, the add-in started

  sim::AddInInstance& Instance() { return *session->Instance(); }
  // A menu action of the window by its text without the letter marks; null when there is none.
  QAction* Action(const QString& text) const;

  vxhost::HostOptions options;
  vxhost::Console console{false, true};
  std::unique_ptr<vxhost::BenchSession> session;
  ScriptedDialogs dialogs;
  ScopedService<ModalRunService> installed{dialogs};
  std::unique_ptr<vxhost::HostWindow> window;
  bool askQuestions;
};
