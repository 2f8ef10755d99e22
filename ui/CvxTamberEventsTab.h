#pragma once
// The Events page: for the selected analyzer's group, which packet event each of the four
// recognizers looks for (picked in the host's packet event editor) and which recognizers
// drive the probe's "Trigger Out" connector.
#include <array>
#include <memory>

#include "platform/Text.h"
#include "ui/SheetPage.h"

class QCheckBox;
class QLabel;
class ElidedButton;
class AnalyzerPanel;

class CvxTamberEventsTab final : public SheetPage {
 public:
  static constexpr int kRecognizers = 4;

  explicit CvxTamberEventsTab(const PageContext& context);
  ~CvxTamberEventsTab() override;

 protected:
  void Refresh() override;

 private:
  void BuildControls();
  void ApplySerialAtaLayout();
  void SelectPacket(int recognizer);
  // Stores the host's answer for the recognizer; false when it named no usable event.
  bool StoreSelection(int recognizer, const VxString& eventText, const VxString& patternText);
  bool SerialAta() const;

  std::unique_ptr<AnalyzerPanel> analyzers_;
  std::array<ElidedButton*, kRecognizers> packetButtons_{};
  std::array<QCheckBox*, kRecognizers> triggerBoxes_{};
  QLabel* explanation_ = nullptr;
  VxString protocolName_;
  bool triggerBoxesInUse_ = true;
  bool serialAtaLayoutApplied_ = false;
};
