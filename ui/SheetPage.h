#pragma once
// The window layer every page of the settings window shares. How a page is built on it:
//
//   class ExampleTab final : public SheetPage {
//    public:
//     ExampleTab(const PageContext& context)
//         : SheetPage(dialog_template::kFooTab, context, PageHelp::Shown), state_(...) {
//       ... build the controls in code (layouts, so that the sheet can be resized) ...
//     }
//    protected:
//     void OnInitDialog() override;  // fill lists, cache controls, tool tips
//     void Refresh() override;       // the page's UpdateView: reload every control
//   };
//
// - The constructor registers the page as a view of the working setup (PageRegistration::None
//   for the Update FPGA page; RegisterWith adds another object, such as the log); the
//   destructor unregisters it from everything it registered with.
// - The dialog initialisation runs when the page is first shown, as the platform creates a
//   page window only when it is first selected. UpdateView does nothing before it, and
//   runs Refresh after it.
// - A handler calls the setter and hands its answer to Refused(): a refused value refreshes
//   the page, an accepted one reaches every page through the setup's UpdateAllViews.
// - Talking to the probe goes under a WaitCursor (platform/qt/WaitCursor.h); choice lists
//   go through ui/ChoiceList.h, radio buttons through platform/qt/RadioGroup.h, pictures through
//   platform/qt/PictureButton.h, tool tips through ui/CvxTamberToolTip.h, timers through
//   platform/qt/WindowTimers.h, message boxes and file dialogs through the services of platform/qt.
// - Controls carry their text (or a stated name) as object name, for the tests and the
//   screenshots to find them.
#include <QString>
#include <QWidget>
#include <vector>

#include "model/ModelParts.h"
#include "platform/qt/DialogTemplates.h"
#include "setup/CvxModelBase.h"

class CvxProbeAddInBase;
class CvxTamberSetup;
class CvxTamberLog;

// What a page borrows; any of them may be absent (the model's parts together).
struct PageContext {
  CvxProbeAddInBase* addIn = nullptr;
  ModelParts model = {};
  CvxTamberSetup* setup = nullptr;
  CvxTamberLog* log = nullptr;
};

enum class PageHelp { Shown, Hidden };
enum class PageRegistration { WorkingSetup, None };

class SheetPage : public QWidget, public CvxViewBase {
 public:
  SheetPage(const DialogTemplate& dialogTemplate, const PageContext& context, PageHelp help,
            PageRegistration registration = PageRegistration::WorkingSetup);
  ~SheetPage() override;

  QString Title() const;
  int32_t TemplateId() const { return template_.id; }
  bool HasHelp() const { return help_ == PageHelp::Shown; }
  bool Initialized() const { return initialized_; }

  // The dialog initialisation, once; the sheet and the page's first show call it.
  void EnsureInitialized();
  void UpdateView() final;
  // The letters the sheet's button row and tab bar hold; the page's controls take others.
  void SetWindowLetters(const QString& letters) { windowLetters_ = letters; }

 protected:
  virtual void OnInitDialog() {}
  virtual void Refresh() = 0;
  // Refreshes the page when a setter refused its value; answers whether it did.
  bool Refused(bool accepted);
  void RegisterWith(CvxModelBase& shown);

  const PageContext& Context() const { return context_; }
  CvxProbeAddInBase* AddIn() const { return context_.addIn; }
  // True, after the busy message, while an update, a stimulus load or a setup change runs:
  // every button that reaches the probe asks this first and then does nothing.
  bool ProbeBusy() const { return RefusedWhileBusy(context_.model, context_.addIn); }
  const ProbeView* Probe() const { return context_.model.probe; }
  ProbeControl* Control() const { return context_.model.control; }
  DebugAccess* Debug() const { return context_.model.debug; }
  CvxTamberSetup* Setup() const { return context_.setup; }

  void showEvent(QShowEvent* event) override;

 private:
  DialogTemplate template_;
  PageContext context_;
  PageHelp help_;
  bool initialized_ = false;
  QString windowLetters_;
  std::vector<CvxModelBase*> registrations_;
};
