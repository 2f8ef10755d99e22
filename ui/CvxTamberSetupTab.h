#pragma once
// The Setup page: acquisition mode, data mode, stimulus output, physical group, reference
// clock output, lane mode and scrambling of the working setup; the probe's cable, asked for
// at once with "Query Probe Cable", or set by hand from the cable list outside the
// "Patronal" environment; and "Find Probe".
#include <memory>

#include "platform/Text.h"
#include "ui/SheetPage.h"

class CvxTamberSetup;

class CvxTamberSetupTab final : public SheetPage {
 public:
  explicit CvxTamberSetupTab(const PageContext& context);
  ~CvxTamberSetupTab() override;

 protected:
  void OnInitDialog() override;
  void Refresh() override;

 private:
  struct State;

  void BuildControls();
  void ConnectHandlers();
  void FillInitialLaneModes();
  void FillScrambleList();
  void ShowCapabilities();
  void AddToolTips();
  void EnterFactoryMode();
  void RefreshRadios();
  void RefreshLaneModes();
  void RefreshPhysicalGroups();
  void RefreshCable();
  // The physical group row of a picture button or radio button; -1 for any other control.
  int GroupRowOf(const QWidget* control) const;
  QString GroupToolTip(const QWidget* control) const;
  void QueryProbeCable();
  void FindProbe();
  // Tells the user what did not happen when the probe is still offline after a probe access.
  void SayWhenOffline(const VxString& text);
  // Calls the setter; when the change narrows what the MUX page offers, drops the lanes it
  // can no longer show. Answers the setter's answer.
  bool SetKeepingLanesOffered(bool (CvxTamberSetup::*set)(uint32_t), uint32_t value);
  bool InfiniBand() const;

  std::unique_ptr<State> state_;
};
