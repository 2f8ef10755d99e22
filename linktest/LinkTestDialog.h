#pragma once
// What the two link test dialogs share: a modal dialog over the working setup with a
// heading, a report list with one row per channel, a start / stop picture button that puts
// the setup into the test's acquisition mode (or back into analysis) and hands it to the
// model, a window timer that refreshes the list once a second while the test runs, and OK,
// Cancel and Help. Cancel hands the model the restore copy made when the dialog was built,
// so the probe goes back to the setup it had before; OK leaves the probe as the last start
// or stop programmed it.
//
// A dialog supplies its LinkTest description and the rows (FillRows, with AddRow), and may
// add controls under the list (ExtraControls) and reload them (RefreshControls).
#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>

#include "model/ModelParts.h"
#include "model/ProbeKindTraits.h"
#include "platform/Com.h"
#include "platform/Text.h"
#include "platform/qt/DialogTemplates.h"
#include "setup/CvxModelBase.h"

class CvxProbeAddInBase;
class CvxTamberModel;
class CvxTamberSetup;
class PictureButton;
class QLayout;
class QPushButton;
class QTableWidget;
class WindowTimers;

struct ListColumn {
  const char16_t* title;
  int width;  // pixels, at least
};

struct LinkTest {
  DialogTemplate dialogTemplate;
  const char16_t* heading;
  int32_t listControl;
  uint32_t testMode;  // the setup's AcqMode while the test runs
  int timerId;
  int timerPeriodMs;
  int32_t startPicture;                            // while the test does not run
  int32_t stopPicture;                             // while it runs
  const char16_t* LinkTestHelpTopics::*helpTopic;  // of the probe kind's traits
  std::span<const ListColumn> columns;
};

inline constexpr int kLinkTestChannels = 16;

// "A" to "N", then "P" and "Q" (no "O").
VxString LinkTestChannelName(int channel);

class LinkTestDialog : public QDialog, public CvxViewBase {
 public:
  ~LinkTestDialog() override;

  // Returns when OK or Cancel closes the dialog.
  int RunModal();
  void UpdateView() final;

  const LinkTest& Test() const { return test_; }
  bool Initialized() const { return initialized_; }
  bool TimerRunning() const;
  // One tick of the window timer with that id, as the platform delivers it.
  void OnTimer(int id);
  VxString HelpTopic() const;
  // The picture number the start / stop button shows.
  int32_t ButtonPicture() const { return buttonPicture_; }

  void setVisible(bool visible) override;
  void accept() override;
  void reject() override;

 protected:
  LinkTestDialog(const LinkTest& test, CvxProbeAddInBase* addIn, CvxTamberModel* model, CvxTamberSetup* setup,
                 const GUID& classId, QWidget* parent);

  // Builds the controls; a dialog's constructor calls it once its own state exists.
  void BuildControls();
  virtual void ExtraControls(QLayout&) {}
  virtual void RefreshControls() {}
  virtual void FillRows() = 0;
  // A row of the list: the channel's name, then the texts of the other columns.
  void AddRow(int channel, const QStringList& texts);

  LinkTestAccess* Tests() const { return model_.linkTests; }
  CvxTamberSetup* Setup() const { return setup_; }

 private:
  void FitColumns();
  void InitDialog();
  void StartOrStop();
  void ShowButtonPicture();
  void Help();

  const LinkTest& test_;
  CvxProbeAddInBase* addIn_;
  ModelParts model_;
  CvxTamberSetup* setup_;
  GUID classId_;
  bool initialized_ = false;
  std::unique_ptr<CvxTamberSetup> restoreCopy_;
  int32_t buttonPicture_ = 0;
  std::unique_ptr<WindowTimers> timers_;
  QTableWidget* list_ = nullptr;
  PictureButton* startStop_ = nullptr;
  QPushButton* update_ = nullptr;
};

// "%e" of errors / count when both are above 0, else of 0.
VxString ErrorRateText(uint64_t errors, uint64_t count);
