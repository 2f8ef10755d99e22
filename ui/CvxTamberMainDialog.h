#pragma once
// The settings window: a modal property sheet over the working setup with the pages the
// probe kind and the host environment call for, OK / Cancel / Apply, and Help on the pages
// that carry it. The add-in builds it, sets its start page, runs it modally and destroys it;
// the working setup outlives it.
#include <QDialog>
#include <memory>
#include <vector>

#include "platform/Com.h"
#include "platform/Text.h"
#include "setup/CvxModelBase.h"
#include "ui/SheetPage.h"

class CvxTamberModel;

class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class CvxTamberSetupTab;
class CvxTamberMuxTab;
class CvxTamberBMuxTab;
class CvxTamberEventsTab;
class CvxTamberUpdateTab;
class CvxTamberDebugTab;
class CvxTamberStimulusTab;

class CvxTamberMainDialog final : public QDialog, public CvxViewBase {
 public:
  enum StartPage { kSetupPage = 0, kMuxPage = 1, kEventsPage = 2, kUpdatePage = 3, kDebugPage = 4 };

  // caption is the platform's caption; the title comes from UpdateView.
  CvxTamberMainDialog(const VxString& caption, CvxProbeAddInBase* addIn, CvxTamberModel* model,
                      CvxTamberSetup* setup, CvxTamberLog* log, const GUID& classId,
                      QWidget* parent = nullptr, int platformStartPage = 0);
  ~CvxTamberMainDialog() override;

  void SetStartPage(int page) { startPage_ = page; }
  // Returns when OK or Cancel closes the sheet.
  int RunModal();
  void UpdateView() override;

  // The pages in sheet order.
  int PageCount() const { return static_cast<int>(order_.size()); }
  SheetPage* PageAt(int position) const;
  int ActivePosition() const;
  // The help topic of a page position for the sheet's probe.
  VxString HelpTopic(int position) const;

  void setVisible(bool visible) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void accept() override;
  void reject() override;

 private:
  void AddPageKeys();
  void PutButtonsAfterPages();
  QWidget* FirstTabStopOf(QWidget* page) const;
  void AddPages();
  void GiveWindowLetters();
  void AddPage(SheetPage* page);
  bool InPatronalEnvironment() const;
  void InitSheet();
  void FitScreen();
  SheetPage* StartPageObject() const;
  void ShowHelpButton();
  void Apply();
  void Help();
  void TakeOverWorkingSetup();

  CvxProbeAddInBase* addIn_;
  ModelParts model_;
  CvxTamberSetup* setup_;
  CvxTamberLog* log_;
  GUID classId_;
  bool initialized_ = false;
  int startPage_ = 0;
  QTabWidget* tabs_;
  QDialogButtonBox* buttons_;
  std::unique_ptr<CvxTamberSetupTab> setupTab_;
  std::unique_ptr<CvxTamberMuxTab> muxTab_;
  std::unique_ptr<CvxTamberBMuxTab> bmuxTab_;
  std::unique_ptr<CvxTamberEventsTab> eventsTab_;
  std::unique_ptr<CvxTamberUpdateTab> updateTab_;
  std::unique_ptr<CvxTamberDebugTab> debugTab_;
  std::unique_ptr<CvxTamberStimulusTab> stimulusTab_;
  std::vector<SheetPage*> order_;  // borrowed from the members above
};
